// BRV7PSvr, the 7plus join server: has 7PLUS.EXE join and decode every set whose first part
// lies in the working directory, logging each step on the screen.

#include "joinsrv/scan.h"
#include "joinsrv/screen.h"
#include "joinsrv/settings.h"
#include "joinsrv/switches.h"
#include "platform/dos/console.h"
#include "platform/dos/machine.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  dos::ClearErrorScreen();
  WriteBanner();
  JoinSettings settings;
  ReadSwitches(settings);
  LogLine("<****> Start BRV7PSvr Program");
  if (dos::DesqViewRunning()) LogLine("<DOS>  Running under DesqView");
  if (settings.workingDir.empty()) {
    LogLine("*** ERROR *** Directory where 7+ are is not configured. Abort.");
    dos::Halt(kExitNotConfigured);
  }
  if (settings.completedDir.empty()) {
    LogLine("*** ERROR *** Directory where completed 7+ are left is missing. Abort.");
    dos::Halt(kExitNotConfigured);
  }
  ScanAndJoin(settings);
  dos::Halt(0);
}
