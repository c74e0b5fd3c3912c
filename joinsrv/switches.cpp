#include "joinsrv/switches.h"

#include "base/text.h"
#include "joinsrv/screen.h"
#include "platform/dos/program.h"

namespace joinsrv {

std::string AddBackslash(const std::string& text) {
  if (!text.empty() && text.back() == '\\') return text;
  return text + "\\";
}

void ReadSwitches(JoinSettings& settings) {
  // The walk makes one step even without arguments: an absent argument reads as "".
  int index = 1;
  do {
    std::string argument = base::UpperText(dos::ParamStr(index));
    // A switch with a value takes the next argument, whatever it looks like.
    std::string value = base::UpperText(dos::ParamStr(index + 1));
    if (argument == "?" || argument == "-?") {
      WriteHelpScreen();
      dos::Halt(0);
    } else if (argument == "-C") {
      settings.configFileName = value;
      ScreenLine("Configuration file is " + settings.configFileName);
      ++index;
    } else if (argument == "-I") {
      settings.workingDir = AddBackslash(value);
      ScreenLine("7+ Working directory is " + settings.workingDir);
      ++index;
    } else if (argument == "-O") {
      settings.completedDir = AddBackslash(value);
      ScreenLine("7+ Incoming directory is " + settings.completedDir);
      ++index;
    }
    ++index;
  } while (index <= dos::ParamCount());
}

}  // namespace joinsrv
