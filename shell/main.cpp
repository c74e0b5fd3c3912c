// BRVDOS, the restricted DOS shell for remote users: one run per line the user types. It
// opens a dialogue (mode 0) or handles one command line inside the user directory tree, and
// tells the host by its exit code what to do next.
#include "platform/dos/error.h"
#include "platform/dos/program.h"
#include "shell/runs.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // The remote user is the only reader: a fatal report goes where the user sees it.
  dos::SetFatalOutput(dos::FatalOutput::StandardOutput);
  dos::Startup(argc, argv);
  ShellRun run;
  StartUp(run);
  if (OpensDialogue(run.modeText)) OpeningRun(run);
  CommandRun(run);
}
