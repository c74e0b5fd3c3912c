// A drive named on a command line ("D:").
#pragma once

#include <string_view>

namespace command {

// A word of a letter and a colon.
bool IsDriveWord(std::string_view word);

// The drive of such a word: 0 and its index when it is mapped, else DOS error 15.
int DriveOfWord(std::string_view word, int& drive);

}  // namespace command
