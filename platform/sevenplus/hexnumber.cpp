/*
 * Converts numbers to zero-padded text and whole tokens back to numbers. The writers pad but never
 * cut, and the readers store into `value` only on success, so a caller's value survives a bad
 * token.
 */
#include "platform/sevenplus/hexnumber.h"

#include "base/text.h"

namespace sevenplus {

std::string HexText(std::uint32_t value, std::size_t width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Runs at least once so that 0 still gives a digit; 0x1A at width 4 grows as "A", "1A", then
  // "001A".
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string DecimalText(std::uint32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ReadHex(std::string_view token, std::uint32_t limit, std::uint32_t& value) {
  if (token.empty()) return false;
  std::uint64_t result = 0;
  for (char c : token) {
    int digit = HexDigitValue(c);
    if (digit < 0) return false;
    result = result * 16 + static_cast<std::uint64_t>(digit);
    // Tested after each digit: the result is back within 32 bits before the next step, so a long
    // token cannot overflow the 64-bit sum.
    if (result > limit) return false;
  }
  value = static_cast<std::uint32_t>(result);
  return true;
}

bool ReadDecimal(std::string_view token, std::uint32_t limit, std::uint32_t& value) {
  std::uint64_t result = 0;
  if (!base::ReadDigits(token, limit, result)) return false;
  value = static_cast<std::uint32_t>(result);
  return true;
}

}  // namespace sevenplus
