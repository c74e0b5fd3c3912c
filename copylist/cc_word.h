// One word of the CC list: a callsign, call@route, or the name of a copy-list file.
#pragma once

#include <string>

namespace copylist {

// The characters before the first "@"; the whole text when it has none.
std::string TextBeforeAt(const std::string& text);
// The characters after the first "@" (later "@" stay in it); empty when it has none.
std::string TextAfterAt(const std::string& text);

// The RecipientText of one word.
std::string ExpandCcWord(const std::string& word);

}  // namespace copylist
