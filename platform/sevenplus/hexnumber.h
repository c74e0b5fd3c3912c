#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers as the format writes them: upper-case hex or decimal, zero-padded to a width.

namespace sevenplus {

std::string HexText(std::uint32_t value, std::size_t width);
std::string DecimalText(std::uint32_t value, std::size_t width);

// The value of one hex digit of either case, or -1.
int HexDigitValue(char c);

// Reads a whole token as a number; false for an empty token, a stray character or a value
// above `limit`.
bool ReadHex(std::string_view token, std::uint32_t limit, std::uint32_t& value);
bool ReadDecimal(std::string_view token, std::uint32_t limit, std::uint32_t& value);

}  // namespace sevenplus
