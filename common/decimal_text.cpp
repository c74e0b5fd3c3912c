#include "common/decimal_text.h"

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
  long result = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    result = result * 10 + (text[i] - '0');
  }
  value = negative ? -result : result;
  return true;
}
