#include "copylist/header.h"

#include "base/words.h"

namespace copylist {

bool ParseHeader(std::string headerLine, std::string& sender) {
  sender.clear();
  NextWord(headerLine);  // the command, such as SP or SB
  std::string addressee = NextWord(headerLine);
  if (addressee.empty()) return false;
  while (!headerLine.empty()) {
    std::string word = NextWord(headerLine);
    if (word == "@") {
      NextWord(headerLine);  // the route: no copy uses it
    } else if (word == "<") {
      sender = NextWord(headerLine);
    }
  }
  return true;
}

}  // namespace copylist
