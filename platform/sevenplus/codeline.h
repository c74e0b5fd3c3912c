#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One code line: 62 file bytes as 64 symbols, then the part-local line number and the line
// CRC in three symbols, then the trailer.

namespace sevenplus {

constexpr std::size_t kBytesPerLine = 62;
constexpr int kLineNumberLimit = 512;  // line numbers are carried modulo 512

// `bytes` holds 1 to 62 bytes; a shorter last line is padded with zero bytes.
std::string EncodeCodeLine(std::string_view bytes, int lineNumber);
// The same line appended to text.
void AppendCodeLine(std::string& text, std::string_view bytes, int lineNumber);

struct CodeLine {
  int number = 0;
  std::string bytes;  // always 62 bytes
};

// Decodes a line when its offsets 0..66 are symbols and its CRC matches; bytes after
// offset 66 do not matter.
bool DecodeCodeLine(std::string_view line, CodeLine& codeLine);
// The same into the caller's room for 63 bytes (62 and one spare), with no allocation.
bool DecodeCodeLine(std::string_view line, int& number, unsigned char* bytes);

}  // namespace sevenplus
