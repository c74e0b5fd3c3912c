// BRV7PSvr, the 7plus join server: has 7PLUS.EXE join and decode every set whose first part
// lies in the working directory, logging each step on the screen.

#include "joinsrv/scan.h"
#include "joinsrv/screen.h"
#include "joinsrv/settings.h"
#include "joinsrv/switches.h"
#include "platform/dos/console.h"
#include "platform/dos/machine.h"
#include "platform/dos/program.h"

namespace {

const char* const kCommandLines[] = {"-i WORKING-DIR -o COMPLETED-DIR [-c CONFIG-FILE]", "?"};

const char* const kNotes[] = {
    "Has 7PLUS.EXE (through COMSPEC) join and decode, in COMPLETED-DIR, every set whose first",
    "part (.P01) or combined file (.7PL) lies in WORKING-DIR; both are DOS directories. Its log",
    "goes to the screen (standard error); \"?\" shows its help screen.",
    "Exit code: 0 done, 8 a directory is not given, a DOS error number when a directory fails.",
};

const dos::ProgramCard kCard{"brv7psvr", "BRV7PSvr 1.0, the 7plus join server", kCommandLines, kNotes};

}  // namespace

int main(int argc, char** argv) {
  using namespace joinsrv;
  // This comes before ReadSwitches, which takes the arguments from dos::ParamStr and not from
  // argv.
  dos::Startup(argc, argv, kCard);
  dos::ClearErrorScreen();
  WriteBanner();
  JoinSettings settings;
  // With "?" or "-?" this call does not return: the help screen appears below the banner and the
  // program halts with 0 before anything is logged.
  ReadSwitches(settings);
  LogLine("<****> Start BRV7PSvr Program");
  if (dos::DesqViewRunning()) LogLine("<DOS>  Running under DesqView");
  // Empty means that no "-i" was given. A "-i" without a value passes this test, since
  // AddBackslash turns "" into "\".
  if (settings.workingDir.empty()) {
    LogLine("*** ERROR *** Directory where 7+ are is not configured. Abort.");
    dos::Halt(kExitNotConfigured);
  }
  if (settings.completedDir.empty()) {
    LogLine("*** ERROR *** Directory where completed 7+ are left is missing. Abort.");
    dos::Halt(kExitNotConfigured);
  }
  // A completed-files directory that cannot be entered halts in here with its DOS error. A missing
  // working directory is only logged, so the exit code is still 0.
  ScanAndJoin(settings);
  dos::Halt(0);
}
