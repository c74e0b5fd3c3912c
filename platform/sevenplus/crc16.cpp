/*
 * Folds the bytes into a CRC register that starts at 0, four at a time, then singly for the up to
 * three left over.
 */
#include "platform/sevenplus/crc16.h"

namespace sevenplus {

std::uint16_t Crc16(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  std::uint16_t crc = 0;
  for (; n >= 4; p += 4, n -= 4) crc = Crc16Step4(crc, p[0], p[1], p[2], p[3]);
  for (; n > 0; ++p, --n) crc = Crc16Step(crc, *p);
  return crc;
}

std::uint16_t Crc16Reversed(std::string_view bytes) {
  // Starts one past the last byte, so the next byte to feed is p[-1].
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  std::size_t n = bytes.size();
  std::uint16_t crc = 0;
  for (; n >= 4; p -= 4, n -= 4) crc = Crc16Step4(crc, p[-1], p[-2], p[-3], p[-4]);
  for (; n > 0; --p, --n) crc = Crc16Step(crc, p[-1]);
  return crc;
}

}  // namespace sevenplus
