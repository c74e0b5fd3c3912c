#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The checks at the end of every 69-byte line of a code file.
//   code lines:                      offsets 0..63 symbols, 64..66 line number and CRC
//   header, name and stop lines:     offsets 0..61 text, 62..64 marker, 65 flag, 66 check
//   all of them:                     offsets 67..68 trailer over offsets 0..66

namespace sevenplus {

constexpr std::size_t kLineLength = 69;
constexpr std::size_t kTextLength = 62;  // text of a header, name or stop line
constexpr std::string_view kMarker = "\xB0\xB1\xB2";
constexpr unsigned char kFlagNameLine = '*';  // header: a name line follows in part 1
constexpr unsigned char kFlagPlain = 0xDB;    // stop line, or header without a name line

// The 14-bit line CRC over offsets 0..63 of a code line.
int LineCrc14(std::string_view line);

// Builds a marked line: text cut or padded with `pad` to 62 bytes, marker, flag, check
// symbol and trailer.
std::string MarkedLine(std::string_view text, char pad, unsigned char flag);

// True when the line holds the marker pair B0 B1 and the check symbol 4 bytes after it
// matches. The pair is searched, not expected at offset 62, as other programs do.
bool MarkedLineIsSound(std::string_view line);

// True when the line holds the pair B0 B1 at all (its 8th bits were not stripped).
bool HasMarker(std::string_view line);

// Writes the trailer (offsets 67, 68) of a line whose offsets 0..66 are set.
void PutTrailer(std::string& line);
// The same, given the CRC of offsets 66 down to 0.
void PutTrailerOf(char* line, std::uint16_t reversedCrc);

}  // namespace sevenplus
