// Reading a text as a whole decimal number: the manager's number fields, BRVDOS's mode.
#pragma once

#include <string>

namespace common {

// True when text is digits, after leading blanks and an optional sign when signed is
// allowed; value then holds the number (more than 9 digits are no number).
bool ReadDecimal(const std::string& text, bool allowSign, long& value);

}  // namespace common
