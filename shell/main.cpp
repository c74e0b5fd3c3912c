// BRVDOS, the restricted DOS shell for remote users: one run per line the user types. It
// opens a dialogue (mode 0) or handles one command line inside the user directory tree, and
// tells the host by its exit code what to do next.
#include "platform/dos/error.h"
#include "platform/dos/program.h"
#include "shell/command_run.h"
#include "shell/opening_run.h"
#include "shell/startup.h"

namespace {

const char* const kCommandLines[] = {"CALL 0", "CALL 1 TYPED-LINE"};

const char* const kNotes[] = {
    "The host runs it once per line a remote user types at the DOS prompt, in the start",
    "directory that holds BRAVLIN.CFG; the user stays inside the user directory (USERDIR).",
    "  CALL 0              opens the dialogue: banner and prompt",
    "  CALL 1 TYPED-LINE   handles one typed line in the dialogue's directory",
    "Exit code: 1 dialogue opened, 4 prompt written, 0 dialogue ended, 3 a host command line",
    "was written, 16 no BRAVLIN.CFG, or a DOS error number.",
};

const dos::ProgramCard kCard{"brvdos", "BRVDOS 1.00, the restricted DOS shell for remote users", kCommandLines, kNotes};

}  // namespace

int main(int argc, char** argv) {
  using namespace shell;
  // The remote user is the only reader: a fatal report goes where the user sees it.
  dos::SetFatalOutput(dos::FatalOutput::StandardOutput);
  dos::Startup(argc, argv, kCard);
  ShellRun run;
  StartUp(run);
  if (OpensDialogue(run.modeText)) OpeningRun(run);
  CommandRun(run);
}
