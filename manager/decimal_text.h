// Reading a text as a whole decimal number, as the manager's number fields are read.
#pragma once

#include <string>

// True when text is digits, after leading blanks and an optional sign when signed is
// allowed; value then holds the number (texts too long for a long are no number).
bool ReadDecimal(const std::string& text, bool allowSign, long& value);
