#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The format's 16-bit CRC: the message polynomial modulo x^16 + x^12 + x^5 + 1, register
// starting at 0, no reflection, no final XOR, and no 16 zero bits appended (so it is not
// XMODEM: "123456789" gives BEEF).

namespace sevenplus {

namespace crc16_detail {

using Table = std::array<std::uint16_t, 256>;

constexpr Table MakeCcittTable() {
  Table table{};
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
inline constexpr Table kCcittTable = MakeCcittTable();

// The register after one zero byte. A step is Shift(crc) ^ byte, and Shift is linear, so the
// register after n bytes is Shift^n of the start XOR the CRC of the bytes from 0.
constexpr std::uint16_t Shift(std::uint16_t crc) {
  return static_cast<std::uint16_t>(((crc & 0xFF) << 8) ^ kCcittTable[crc >> 8]);
}

// Shift^n of a register, split by its low byte (which = 0) and its high byte (which = 1).
constexpr Table MakeShiftTable(int n, int which) {
  Table table{};
  for (int k = 0; k < 256; ++k) {
    std::uint16_t crc = static_cast<std::uint16_t>(which == 0 ? k : k << 8);
    for (int i = 0; i < n; ++i) crc = Shift(crc);
    table[static_cast<std::size_t>(k)] = crc;
  }
  return table;
}

inline constexpr Table kShift3Low = MakeShiftTable(3, 0);
inline constexpr Table kShift4Low = MakeShiftTable(4, 0);
inline constexpr Table kShift4High = MakeShiftTable(4, 1);
inline constexpr Table kShift32Low = MakeShiftTable(32, 0);
inline constexpr Table kShift32High = MakeShiftTable(32, 1);
inline constexpr Table kShift64Low = MakeShiftTable(64, 0);
inline constexpr Table kShift64High = MakeShiftTable(64, 1);

}  // namespace crc16_detail

inline std::uint16_t Crc16Step(std::uint16_t crc, unsigned char byte) {
  return static_cast<std::uint16_t>(((crc & 0xFF) << 8 | byte) ^ crc16_detail::kCcittTable[crc >> 8]);
}

// Four steps at once, bytes a, b, c, d in this order: four look-ups that do not wait for
// each other, instead of four that do.
inline std::uint16_t Crc16Step4(std::uint16_t crc, unsigned char a, unsigned char b, unsigned char c,
                                unsigned char d) {
  using namespace crc16_detail;
  return static_cast<std::uint16_t>(kShift4Low[crc & 0xFF] ^ kShift4High[crc >> 8] ^ kShift3Low[a] ^
                                    kCcittTable[b] ^ (c << 8 | d));
}

// The register carried over 64 more bytes that are zero: the CRC of bytes X then 64 bytes Y
// is Crc16After64(CRC of X) ^ CRC of Y.
inline std::uint16_t Crc16After64(std::uint16_t crc) {
  return static_cast<std::uint16_t>(crc16_detail::kShift64Low[crc & 0xFF] ^ crc16_detail::kShift64High[crc >> 8]);
}

inline std::uint16_t Crc16After32(std::uint16_t crc) {
  return static_cast<std::uint16_t>(crc16_detail::kShift32Low[crc & 0xFF] ^ crc16_detail::kShift32High[crc >> 8]);
}

// The CRC of 64 bytes, forwards and last to first, each as two halves that do not wait for
// each other.
inline std::uint16_t Crc16Of64(const unsigned char* p) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  for (int i = 0; i < 32; i += 4) {
    first = Crc16Step4(first, p[i], p[i + 1], p[i + 2], p[i + 3]);
    second = Crc16Step4(second, p[32 + i], p[33 + i], p[34 + i], p[35 + i]);
  }
  return static_cast<std::uint16_t>(Crc16After32(first) ^ second);
}

inline std::uint16_t Crc16Reversed64(const unsigned char* p) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  for (int i = 0; i < 32; i += 4) {
    first = Crc16Step4(first, p[63 - i], p[62 - i], p[61 - i], p[60 - i]);
    second = Crc16Step4(second, p[31 - i], p[30 - i], p[29 - i], p[28 - i]);
  }
  return static_cast<std::uint16_t>(Crc16After32(first) ^ second);
}

std::uint16_t Crc16(std::string_view bytes);

// The same CRC fed with the bytes last to first.
std::uint16_t Crc16Reversed(std::string_view bytes);

}  // namespace sevenplus
