#include "common/decimal_text.h"

#include "base/text.h"

namespace common {

namespace {

// More digits than any number field of the programs can hold are no number.
constexpr size_t kMaxDigits = 9;

}  // namespace

bool ReadDecimal(const std::string& text, bool allowSign, long& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (allowSign && i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t digits = text.size() - i;
  if (digits == 0 || digits > kMaxDigits) return false;
  uint64_t result = 0;
  if (!base::ReadDigits(std::string_view(text).substr(i), 999999999, result)) return false;
  value = negative ? -static_cast<long>(result) : static_cast<long>(result);
  return true;
}

}  // namespace common
