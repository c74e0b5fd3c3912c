// FIND's own command line: switches, a string in double quotes (which may hold blanks; two
// double quotes stand for one), then file names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command {

struct FindRequest {
  bool invert = false;      // /V: the lines without the string
  bool countOnly = false;   // /C: only how many lines
  bool numbers = false;     // /N: each line with its number
  bool ignoreCase = false;  // /I
  std::string text;
  std::vector<std::string> files;
};

enum class FindProblem { none, missingString, badFormat, badSwitch };

// With badSwitch, bad holds the switch.
FindProblem ReadFindRequest(std::string_view args, FindRequest& request, std::string& bad);

}  // namespace command
