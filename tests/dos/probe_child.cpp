// A child program on the DOS layer for the Exec tests: "ARGS" prints each argument on a line,
// "CD dir" changes the current directory, "EXIT n" ends with code n,
// "BREAK" raises Ctrl-Break after ignoring it, "PWD" prints the current directory, "ROOT L" the
// host directory of drive L:, "CLS" clears the screen of standard error.
#include <csignal>
#include <cstdlib>

#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::string verb = dos::ParamStr(1);
  if (verb == "ARGS") {
    for (int i = 2; i <= dos::ParamCount(); ++i) dos::WriteOutLine("[" + dos::ParamStr(i) + "]");
  } else if (verb == "CD") {
    dos::Check(dos::ChangeDir(dos::ParamStr(2)));
  } else if (verb == "EXIT") {
    dos::Halt(std::atoi(dos::ParamStr(2).c_str()));
  } else if (verb == "BREAK") {
    dos::IgnoreCtrlBreak();
    std::raise(SIGINT);  // survives only when Ctrl-Break is ignored
    dos::Halt(42);
  } else if (verb == "PWD") {
    dos::WriteOutLine(dos::GetCurrentDir());
  } else if (verb == "CLS") {
    dos::ClearErrorScreen();
  } else if (verb == "MAKE") {
    dos::Check(dos::WriteWholeFile(dos::ParamStr(2), "made"));
  } else if (verb == "ROOT") {
    int drive = dos::DriveIndex(dos::ParamStr(2)[0]);
    dos::WriteOutLine(dos::DriveMapped(drive) ? dos::DriveRoot(drive) : "unmapped");
  }
  return 0;
}
