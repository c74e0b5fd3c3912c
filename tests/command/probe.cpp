// A program on the DOS layer for COMMAND.COM's tests:
//   EXIT n WORDS...  shows each word in brackets and its current directory, ends with code n;
//   INPUT            shows each line of its standard input in brackets;
//   SHELL LINE...    runs COMSPEC with "/C LINE" and then shows its exit code and the current
//                    directory, which a CD in the command processor has changed.
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::string verb = dos::ParamStr(1);
  if (verb == "EXIT") {
    for (int i = 3; i <= dos::ParamCount(); ++i) dos::WriteOutLine("[" + dos::ParamStr(i) + "]");
    dos::WriteOutLine("in " + dos::GetCurrentDir());
    dos::Halt(std::atoi(dos::ParamStr(2).c_str()));
  }
  if (verb == "INPUT") {
    std::string line;
    while (dos::ReadInputLine(line)) dos::WriteOutLine("[" + line + "]");
    dos::Halt(0);
  }
  if (verb == "SHELL") {
    std::string line;
    for (int i = 2; i <= dos::ParamCount(); ++i) line += " " + dos::ParamStr(i);
    int exitCode = 0;
    int error = dos::Exec(dos::GetEnv("COMSPEC"), "/C" + line, exitCode);
    dos::WriteOutLine("start " + std::to_string(error) + " exit " + std::to_string(exitCode));
    dos::WriteOutLine("now in " + dos::GetCurrentDir());
    dos::Halt(0);
  }
  dos::Halt(99);
}
