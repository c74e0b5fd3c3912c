#pragma once

#include <cstdint>
#include <string_view>

// The format's 16-bit CRC: the message polynomial modulo x^16 + x^12 + x^5 + 1, register
// starting at 0, no reflection, no final XOR, and no 16 zero bits appended (so it is not
// XMODEM: "123456789" gives BEEF).

namespace sevenplus {

std::uint16_t Crc16Step(std::uint16_t crc, unsigned char byte);

std::uint16_t Crc16(std::string_view bytes);

// The same CRC fed with the bytes last to first.
std::uint16_t Crc16Reversed(std::string_view bytes);

}  // namespace sevenplus
