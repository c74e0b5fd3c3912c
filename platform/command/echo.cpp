// ECHO and CLS: text to the command's output.
#include "base/text.h"
#include "platform/command/internal.h"
#include "platform/command/streams.h"

namespace command {

int Echo(const std::string& args) {
  if (args.find_first_not_of(" \t") == std::string::npos) {
    OutLine("ECHO is on");
    return kExitOk;
  }
  // The character after the name parts it from the text: "ECHO text", "ECHO." for an empty line.
  std::string text = base::TextFrom(args, 2, base::Length(args));
  std::string word = base::UpperCase(text);
  word.erase(0, word.find_first_not_of(" \t"));
  word.erase(word.find_last_not_of(" \t") + 1);
  if (word == "ON" || word == "OFF") return kExitOk;
  OutLine(text);
  return kExitOk;
}

int ClearScreen(const std::string&) {
  Out("\x1B[2J\x1B[H");
  return kExitOk;
}

}  // namespace command
