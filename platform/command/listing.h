// The pieces of a DOS listing: numbers with thousands separators, dates and times of packed
// stamps, padded columns and the count lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace command {

// "54,645": groups of three digits parted by commas.
std::string ThousandsText(uint64_t value);

// "05-31-94" and " 6:22a" (12-hour clock, right-aligned in six columns) of a packed stamp.
std::string DateColumn(uint32_t packed);
std::string TimeColumn(uint32_t packed);

std::string PadLeft(std::string_view text, size_t width);   // right-aligned
std::string PadRight(std::string_view text, size_t width);  // left-aligned

// "        3 file(s)         54,768 bytes" and "                      12,345,678 bytes free".
std::string FileCountLine(uint64_t files, uint64_t bytes);
std::string BytesFreeLine(uint64_t bytes);
// "        2 file(s) copied".
std::string CopiedLine(uint64_t files);

}  // namespace command
