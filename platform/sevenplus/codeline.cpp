#include "platform/sevenplus/codeline.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/sevenplus/alphabet.h"
#include "platform/sevenplus/crc16.h"
#include "platform/sevenplus/linechecks.h"

namespace sevenplus {

namespace {

// Each half line is 31 bytes = 248 bits = eight 31-bit values, most significant first; each
// value becomes four symbols, least significant digit first.
constexpr std::size_t kHalfBytes = 31;
constexpr int kValuesPerHalf = 8;
constexpr std::uint32_t kValueMask = 0x7FFFFFFF;

// The 64 bits from a byte on, most significant first.
std::uint64_t BigEndian64(const unsigned char* at) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, at, sizeof bits);
  return std::endian::native == std::endian::little ? std::byteswap(bits) : bits;
}

// The two symbols of every number below 216 * 216, least significant digit first: a value's
// four symbols are two look-ups and one division.
constexpr std::uint32_t kPairCount = kSymbolCount * kSymbolCount;

struct SymbolPairs {
  std::array<char, 2 * kPairCount> symbols{};
};

constexpr SymbolPairs MakeSymbolPairs() {
  SymbolPairs pairs;
  for (std::uint32_t n = 0; n < kPairCount; ++n) {
    pairs.symbols[2 * n] = static_cast<char>(SymbolOf(static_cast<int>(n % kSymbolCount)));
    pairs.symbols[2 * n + 1] = static_cast<char>(SymbolOf(static_cast<int>(n / kSymbolCount)));
  }
  return pairs;
}

constexpr SymbolPairs kSymbolPairs = MakeSymbolPairs();

// Back again: the number of two symbols read as a little-endian 16-bit word, or kPairCount
// when either byte is no symbol.
struct PairValues {
  std::array<std::uint16_t, 65536> values{};
};

constexpr PairValues MakePairValues() {
  PairValues pairs;
  for (std::uint32_t word = 0; word < 65536; ++word) {
    int low = ValueOfSymbol(static_cast<unsigned char>(word & 0xFF));
    int high = ValueOfSymbol(static_cast<unsigned char>(word >> 8));
    pairs.values[word] = static_cast<std::uint16_t>(low < 0 || high < 0 ? kPairCount : low + high * kSymbolCount);
  }
  return pairs;
}

constexpr PairValues kPairValues = MakePairValues();

std::uint32_t PairValueAt(const char* symbols) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(symbols);
  return kPairValues.values[static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8];
}

// `half` has 8 readable bytes beyond its 31.
// Unrolled, each value's shifts are constants.
void EncodeHalf(const unsigned char* half, char* out) {
#pragma GCC unroll 8
  for (int v = 0; v < kValuesPerHalf; ++v, out += 4) {
    int bit = v * 31;
    std::uint32_t value = static_cast<std::uint32_t>((BigEndian64(half + bit / 8) << (bit % 8)) >> 33);
    std::memcpy(out, &kSymbolPairs.symbols[2 * (value % kPairCount)], 2);
    std::memcpy(out + 2, &kSymbolPairs.symbols[2 * (value / kPairCount)], 2);
  }
}

void StoreBigEndian64(unsigned char* at, std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) bits = std::byteswap(bits);
  std::memcpy(at, &bits, sizeof bits);
}

// The eight values of a half line, each 31 bits, joined most significant first into its 31
// bytes; `out` has room for one byte beyond them. False when a symbol is none or a value
// does not fit 31 bits.
bool DecodeHalf(const char* symbols, unsigned char* out) {
  std::uint64_t values[kValuesPerHalf];
  bool badSymbol = false;
  std::uint64_t tooLarge = 0;
#pragma GCC unroll 8
  for (int v = 0; v < kValuesPerHalf; ++v) {
    std::uint32_t low = PairValueAt(symbols + v * 4);
    std::uint32_t high = PairValueAt(symbols + v * 4 + 2);
    badSymbol |= (low == kPairCount) | (high == kPairCount);
    std::uint64_t value = static_cast<std::uint64_t>(high) * kPairCount + low;
    tooLarge |= value > kValueMask;
    values[v] = value;
  }
  if (badSymbol || tooLarge != 0) return false;
  // Values 0 to 3 give bits 0 to 123, values 4 to 7 bits 124 to 247.
  unsigned __int128 first = 0;
  unsigned __int128 second = 0;
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) {
    first = first << 31 | values[v];
    second = second << 31 | values[v + 4];
  }
  unsigned __int128 head = first << 4 | second >> 120;  // bytes 0 to 15
  unsigned __int128 tail = second << 8;                 // bytes 16 to 30, and one spare
  StoreBigEndian64(out, static_cast<std::uint64_t>(head >> 64));
  StoreBigEndian64(out + 8, static_cast<std::uint64_t>(head));
  StoreBigEndian64(out + 16, static_cast<std::uint64_t>(tail >> 64));
  StoreBigEndian64(out + 24, static_cast<std::uint64_t>(tail));
  return true;
}

}  // namespace

void AppendCodeLine(std::string& text, std::string_view bytes, int lineNumber) {
  unsigned char padded[kBytesPerLine + 8] = {};
  std::memcpy(padded, bytes.data(), std::min(bytes.size(), kBytesPerLine));
  char line[kLineLength];
  EncodeHalf(padded, line);
  EncodeHalf(padded + kHalfBytes, line + 32);
  // The line CRC (offsets 0 to 63) and the trailer's CRC of offsets 63 down to 0; the trailer
  // then adds offsets 66 to 64 in front, carried over the 64 symbols.
  const auto* symbols = reinterpret_cast<const unsigned char*>(line);
  std::uint32_t both = crc16_detail::Crc16Both64(symbols);
  std::uint16_t forward = static_cast<std::uint16_t>(both & 0xFFFF);
  std::uint16_t backward = static_cast<std::uint16_t>(both >> 16);
  int word = (lineNumber % kLineNumberLimit) << 14 | (forward & 0x3FFF);
  for (int digit = 0; digit < 3; ++digit) {
    line[64 + digit] = static_cast<char>(SymbolOf(word % kSymbolCount));
    word /= kSymbolCount;
  }
  std::uint16_t front = Crc16Step(Crc16Step(Crc16Step(0, symbols[66]), symbols[65]), symbols[64]);
  PutTrailerOf(line, static_cast<std::uint16_t>(Crc16After64(front) ^ backward));
  text.append(line, kLineLength);
}

std::string EncodeCodeLine(std::string_view bytes, int lineNumber) {
  std::string line;
  line.reserve(kLineLength);
  AppendCodeLine(line, bytes, lineNumber);
  return line;
}

bool DecodeCodeLine(std::string_view line, int& number, unsigned char* bytes) {
  if (line.size() < 67) return false;
  int word = 0;
  for (int digit = 2; digit >= 0; --digit) {
    int symbol = ValueOfSymbol(static_cast<unsigned char>(line[64 + digit]));
    if (symbol < 0) return false;
    word = word * kSymbolCount + symbol;
  }
  if ((word & 0x3FFF) != LineCrc14(line)) return false;
  if (!DecodeHalf(line.data(), bytes) || !DecodeHalf(line.data() + 32, bytes + kHalfBytes)) return false;
  number = word >> 14;
  return true;
}

bool DecodeCodeLine(std::string_view line, CodeLine& codeLine) {
  unsigned char bytes[kBytesPerLine + 1];
  if (!DecodeCodeLine(line, codeLine.number, bytes)) return false;
  codeLine.bytes.assign(reinterpret_cast<const char*>(bytes), kBytesPerLine);
  return true;
}

}  // namespace sevenplus
