// The header line of the mail: command, addressee, optional "@ route", "< sender".
#pragma once

#include <string>

namespace copylist {

// False when the header has fewer than two words. Sender: the word after the last "<" word,
// empty when there is none or when "<" is the last word.
bool ParseHeader(std::string headerLine, std::string& sender);

}  // namespace copylist
