// The age test of the purge: packed DOS date-times compared as plain 32-bit numbers.
#pragma once

#include <cstdint>
#include <string>

// True when now - stamp, a signed 32-bit difference of the packed values, exceeds
// limit date-word steps (limit * 65536). This is no day count: a month end adds 33 less the
// length of the month, a year end 130.
bool OlderThanLimit(uint32_t now, uint32_t stamp, int16_t limit);

// The age limit as a decimal argument; false when it is none or does not fit 16 bits.
bool ReadAgeLimit(const std::string& argument, int16_t& limit);
