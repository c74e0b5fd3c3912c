/*
 * Reads the test vectors as raw bytes; paths are relative to the directory that the macro
 * SEVENPLUS_VECTORS names.
 */
#include "tests/sevenplus/vectorfiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sevenplus_test {

std::string VectorPath(const std::string& relative) { return std::string(SEVENPLUS_VECTORS) + "/" + relative; }

std::string ReadVector(const std::string& relative) {
  // Binary mode keeps line ends as stored, which byte-for-byte comparisons need.
  std::ifstream file(VectorPath(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> VectorFileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(VectorPath(directory))) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order, and callers pair the names with encoded parts by index.
  std::sort(names.begin(), names.end());
  return names;
}

// "20 67" gives two bytes, a blank and "g"; std::stoi throws on a word that is not hex.
std::string FromHex(const std::string& hex) {
  std::istringstream in(hex);
  std::string bytes;
  std::string pair;
  while (in >> pair) bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  return bytes;
}

}  // namespace sevenplus_test
