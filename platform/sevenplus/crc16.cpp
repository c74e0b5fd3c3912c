#include "platform/sevenplus/crc16.h"

#include <array>

namespace sevenplus {

namespace {

std::array<std::uint16_t, 256> MakeCcittTable() {
  std::array<std::uint16_t, 256> table{};
  for (int k = 0; k < 256; ++k) {
    std::uint16_t value = static_cast<std::uint16_t>(k << 8);
    for (int bit = 0; bit < 8; ++bit) {
      value = (value & 0x8000) ? static_cast<std::uint16_t>((value << 1) ^ 0x1021)
                               : static_cast<std::uint16_t>(value << 1);
    }
    table[k] = value;
  }
  return table;
}

const std::array<std::uint16_t, 256>& CcittTable() {
  static const std::array<std::uint16_t, 256> table = MakeCcittTable();
  return table;
}

}  // namespace

std::uint16_t Crc16Step(std::uint16_t crc, unsigned char byte) {
  return static_cast<std::uint16_t>(((crc & 0xFF) << 8 | byte) ^ CcittTable()[crc >> 8]);
}

std::uint16_t Crc16(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (char byte : bytes) crc = Crc16Step(crc, static_cast<unsigned char>(byte));
  return crc;
}

std::uint16_t Crc16Reversed(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    crc = Crc16Step(crc, static_cast<unsigned char>(*it));
  }
  return crc;
}

}  // namespace sevenplus
