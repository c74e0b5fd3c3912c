/*
 * Compares packed date-times and reads the limit for that comparison from text.
 */
#include "manager/packed_age.h"

#include "common/decimal_text.h"

namespace manager {

bool OlderThanLimit(uint32_t now, uint32_t stamp, int16_t limit) {
  int32_t age = static_cast<int32_t>(now - stamp);
  // The product cannot overflow: -32768 * 65536 is exactly the lowest int32_t.
  return age > static_cast<int32_t>(limit) * 65536;
}

bool ReadAgeLimit(const std::string& argument, bool checkRange, int16_t& limit) {
  long value = 0;
  if (argument.empty() || argument[0] == ' ' || !common::ReadDecimal(argument, true, value)) return false;
  if (checkRange && (value < INT16_MIN || value > INT16_MAX)) return false;
  // Without the range check 65537 becomes 1 and 40000 becomes -25536.
  limit = static_cast<int16_t>(static_cast<uint16_t>(value));
  return true;
}

}  // namespace manager
