#include "platform/sevenplus/crc16.h"

namespace sevenplus {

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
