// Splitting a text into words: the one word rule of the programs, the layer and the codec.
#pragma once

#include <string_view>
#include <vector>

// What stands between runs of separators (blanks unless named); never an empty word.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = " ");
