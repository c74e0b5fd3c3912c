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
      value =
          (value & 0x8000) ? static_cast<std::uint16_t>((value << 1) ^ 0x1021) : static_cast<std::uint16_t>(value << 1);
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
inline constexpr Table kShift64Low = MakeShiftTable(64, 0);
inline constexpr Table kShift64High = MakeShiftTable(64, 1);

// For the 64 bytes of a code line, both CRCs at once. The register after bytes p0 ... p63 is
// the XOR of Shift^(63-i)(p_i), and fed last to first that of Shift^i(p_i); so byte i's entry
// holds the one in its low and the other in its high 16 bits, and a line is 64 look-ups that
// do not wait for each other.
using LineTable = std::array<std::array<std::uint32_t, 256>, 64>;

constexpr LineTable MakeLineTable() {
  std::array<std::array<std::uint16_t, 256>, 64> shifted{};  // [n][b]: Shift^n(b)
  for (int b = 0; b < 256; ++b) shifted[0][static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(b);
  for (std::size_t n = 1; n < 64; ++n) {
    for (std::size_t b = 0; b < 256; ++b) shifted[n][b] = Shift(shifted[n - 1][b]);
  }
  LineTable table{};
  for (std::size_t i = 0; i < 64; ++i) {
    for (std::size_t b = 0; b < 256; ++b) {
      table[i][b] = static_cast<std::uint32_t>(shifted[63 - i][b]) | static_cast<std::uint32_t>(shifted[i][b]) << 16;
    }
  }
  return table;
}

inline constexpr LineTable kLineTable = MakeLineTable();

// The forward half alone, half the size, for a reader that checks only the line CRC.
using ForwardTable = std::array<std::array<std::uint16_t, 256>, 64>;

constexpr ForwardTable MakeForwardTable() {
  ForwardTable table{};
  for (std::size_t i = 0; i < 64; ++i) {
    for (std::size_t b = 0; b < 256; ++b) table[i][b] = static_cast<std::uint16_t>(kLineTable[i][b] & 0xFFFF);
  }
  return table;
}

inline constexpr ForwardTable kForwardTable = MakeForwardTable();

// The XOR of byte i's entry in table[i] over 64 bytes, in four accumulators so that the
// look-ups do not wait for each other.
template <class T>
inline std::uint32_t XorAcross64(const std::array<std::array<T, 256>, 64>& table, const unsigned char* p) {
  std::uint32_t a = 0, b = 0, c = 0, d = 0;
  for (std::size_t i = 0; i < 64; i += 4) {
    a ^= table[i][p[i]];
    b ^= table[i + 1][p[i + 1]];
    c ^= table[i + 2][p[i + 2]];
    d ^= table[i + 3][p[i + 3]];
  }
  return a ^ b ^ c ^ d;
}

// The forward CRC in the low and the reversed one in the high 16 bits.
inline std::uint32_t Crc16Both64(const unsigned char* p) { return XorAcross64(kLineTable, p); }

}  // namespace crc16_detail

inline std::uint16_t Crc16Step(std::uint16_t crc, unsigned char byte) {
  return static_cast<std::uint16_t>(((crc & 0xFF) << 8 | byte) ^ crc16_detail::kCcittTable[crc >> 8]);
}

// Four steps at once, bytes a, b, c, d in this order: four look-ups that do not wait for
// each other, instead of four that do.
inline std::uint16_t Crc16Step4(std::uint16_t crc, unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
  using namespace crc16_detail;
  return static_cast<std::uint16_t>(kShift4Low[crc & 0xFF] ^ kShift4High[crc >> 8] ^ kShift3Low[a] ^ kCcittTable[b] ^
                                    (c << 8 | d));
}

// The register carried over 64 more bytes that are zero: the CRC of bytes X then 64 bytes Y
// is Crc16After64(CRC of X) ^ CRC of Y.
inline std::uint16_t Crc16After64(std::uint16_t crc) {
  return static_cast<std::uint16_t>(crc16_detail::kShift64Low[crc & 0xFF] ^ crc16_detail::kShift64High[crc >> 8]);
}

// The CRC of 64 bytes, from a table half the size of the line table, which stays in the
// first-level cache.
inline std::uint16_t Crc16Of64(const unsigned char* p) {
  return static_cast<std::uint16_t>(crc16_detail::XorAcross64(crc16_detail::kForwardTable, p));
}

std::uint16_t Crc16(std::string_view bytes);

// The same CRC fed with the bytes last to first.
std::uint16_t Crc16Reversed(std::string_view bytes);

}  // namespace sevenplus
