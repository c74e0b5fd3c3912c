// COMMAND.COM: the command processor that BRVDOS and BRV7PSvr start as COMSPEC with
// "/C LINE". It carries out one command line and ends with its exit code.
#include <string>

#include "platform/command/commandline.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/run.h"
#include "platform/dos/console.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::string line;
  if (!command::TakeCommandLine(dos::CommandTail(), line)) {
    dos::WriteOutLine(command::kOnlySlashC);
    dos::Halt(command::kExitFailed);
  }
  dos::Halt(command::RunCommandLine(line));
}
