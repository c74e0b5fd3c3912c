// COMMAND.COM: the command processor that BRVDOS and BRV7PSvr start as COMSPEC with
// "/C LINE". It carries out one command line and ends with its exit code.
#include <string>

#include "platform/command/commandline.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/run.h"
#include "platform/dos/console.h"
#include "platform/dos/program.h"

namespace {

const char* const kCommandLines[] = {"/C COMMAND-LINE"};

const char* const kNotes[] = {
    "Carries out one DOS command line, as MS-DOS 6.22 would, in the current DOS directory, and",
    "ends with its exit code. BRVDOS and BRV7PSvr start it as COMSPEC.",
    "  internal: DIR, CD (CHDIR), TYPE, COPY, ECHO, CLS, VOL, MEM, FIND, COMP, TREE",
    "  any other name: a program NAME, NAME.COM or NAME.EXE in the current directory or on PATH",
    "  redirection: > FILE, >> FILE, < FILE (NUL is the null device); no pipes, no chaining",
};

const dos::ProgramCard kCard{"COMMAND.COM", "COMMAND.COM, the command processor", kCommandLines, kNotes};

}  // namespace

int main(int argc, char** argv) {
  dos::Startup(argc, argv, kCard);
  std::string line;
  if (!command::TakeCommandLine(dos::CommandTail(), line)) {
    dos::WriteOutLine(command::kOnlySlashC);
    dos::Halt(command::kExitFailed);
  }
  dos::Halt(command::RunCommandLine(line));
}
