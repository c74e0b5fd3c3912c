// The age test of the purge: packed DOS date-times compared as plain 32-bit numbers.
#pragma once

#include <cstdint>
#include <string>

namespace manager {

// True when now - stamp, a signed 32-bit difference of the packed values, exceeds
// limit date-word steps (limit * 65536). This is no day count: a month end adds 33 less the
// length of the month, a year end 130.
bool OlderThanLimit(uint32_t now, uint32_t stamp, int16_t limit);

// The age limit as a decimal argument; false when it is none, or with checkRange when it
// does not fit 16 bits. Without the check it is kept modulo 65536, as a signed 16-bit number.
bool ReadAgeLimit(const std::string& argument, bool checkRange, int16_t& limit);

}  // namespace manager
