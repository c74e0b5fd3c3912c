#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The format's 16-bit CRC: the message polynomial modulo x^16 + x^12 + x^5 + 1, register
// starting at 0, no reflection, no final XOR, and no 16 zero bits appended (so it is not
// XMODEM: "123456789" gives BEEF).

namespace sevenplus {

namespace crc16_detail {

constexpr std::array<std::uint16_t, 256> MakeCcittTable() {
  std::array<std::uint16_t, 256> table{};
  for (int k = 0; k < 256; ++k) {
    std::uint16_t value = static_cast<std::uint16_t>(k << 8);
    for (int bit = 0; bit < 8; ++bit) {
      value = (value & 0x8000) ? static_cast<std::uint16_t>((value << 1) ^ 0x1021)
                               : static_cast<std::uint16_t>(value << 1);
    }
    table[static_cast<std::size_t>(k)] = value;
  }
  return table;
}

// Built by the compiler, so that a step is a shift, a look-up and an XOR, without a call.
inline constexpr std::array<std::uint16_t, 256> kCcittTable = MakeCcittTable();

}  // namespace crc16_detail

inline std::uint16_t Crc16Step(std::uint16_t crc, unsigned char byte) {
  return static_cast<std::uint16_t>(((crc & 0xFF) << 8 | byte) ^ crc16_detail::kCcittTable[crc >> 8]);
}

std::uint16_t Crc16(std::string_view bytes);

// The same CRC fed with the bytes last to first.
std::uint16_t Crc16Reversed(std::string_view bytes);

}  // namespace sevenplus
