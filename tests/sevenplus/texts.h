// Texts the 7plus tests make: file contents from a seed, and a text's lines as strings.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sevenplus/textlines.h"

namespace sevenplus_test {

// The same size and seed give the same bytes.
inline std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// The lines as the codec splits them.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string_view> views = sevenplus::SplitLines(text);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace sevenplus_test
