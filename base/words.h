// Splitting a text into words at runs of blanks (or other separators): all of them with Words,
// one at a time with NextWord. The word rule of the programs, the layer and the codec.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// What stands between runs of separators (blanks unless named); never an empty word.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = " ");

// Takes the first blank-separated word off s (a trailing CR is dropped first; the word is cut
// to 255 characters) and leaves s holding the rest from its first non-blank character.
std::string NextWord(std::string& s);

}  // namespace base
