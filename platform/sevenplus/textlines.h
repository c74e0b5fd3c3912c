#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Lines of the text files of the format. They are read with LF, CR or CR LF as separator
// and written with CR LF.

namespace sevenplus {

// The lines of a text; a last line without separator counts, an empty end does not.
std::vector<std::string_view> SplitLines(std::string_view text);

// The line of the text at position, which moves on to the next line; false at the end.
bool TakeLine(std::string_view text, std::size_t& position, std::string_view& line);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The words of the format's lines stand between blanks and tabs: Words(line, kWordSeparators).
constexpr std::string_view kWordSeparators = " \t";

// The CRC of the "CRC XXXX" line of error reports and correction files: every line followed
// by one LF, whatever the file's separator. A line of 80 bytes or more counts the way
// 80-byte reads see it: each 80-byte piece as its first 79 bytes and an LF.
std::uint16_t TextLinesCrc(const std::vector<std::string_view>& lines);

// The "CRC XXXX" line for a CRC.
std::string CrcLine(std::uint16_t crc);

enum class CrcCheck { missing, matches, differs };

// Checks the "CRC XXXX" line that follows the lines from `first` to `last`; missing when
// there is no such line, or no `last` line (last == lines.size()).
CrcCheck CheckCrcLine(const std::vector<std::string_view>& lines, std::size_t first, std::size_t last);

}  // namespace sevenplus
