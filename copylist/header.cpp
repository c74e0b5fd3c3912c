#include "copylist/header.h"

#include "base/words.h"

namespace copylist {

bool ParseHeader(std::string headerLine, std::string& sender) {
  sender.clear();
  base::NextWord(headerLine);  // the command, such as SP or SB
  std::string addressee = base::NextWord(headerLine);
  if (addressee.empty()) return false;
  while (!headerLine.empty()) {
    std::string word = base::NextWord(headerLine);
    if (word == "@") {
      base::NextWord(headerLine);  // the route: no copy uses it
    } else if (word == "<") {
      sender = base::NextWord(headerLine);
    }
  }
  return true;
}

}  // namespace copylist
