#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The vector files: sets written by another 7plus program (LF line ends, lower-case names,
// 48-bit time stamps), with their inputs, damaged copies, error reports, metafiles and
// correction files.

namespace sevenplus_test {

std::string VectorPath(const std::string& relative);

std::string ReadVector(const std::string& relative);

// The files of one sub-directory of a vector, sorted by name.
std::vector<std::string> VectorFileNames(const std::string& directory);

// Bytes from a text of hex pairs separated by blanks: "20 67 6F".
std::string FromHex(const std::string& hex);

}  // namespace sevenplus_test
