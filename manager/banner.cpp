#include "manager/banner.h"

#include <cstdint>
#include <string>

#include "base/text.h"

namespace manager {

namespace {

// The credit as stored: scrambled, so that it does not stand in the program file as plain text.
constexpr uint8_t kScrambledCredit[] = {
    0xA3, 0xF9, 0x87, 0x8B, 0xA2, 0xB0, 0xC0, 0xE0, 0xC3, 0xB0, 0xE6, 0xC7, 0xC4, 0xB0, 0x81,
    0xA4, 0x80, 0xA8, 0x8B, 0x88, 0xA0, 0xB0, 0xC7, 0xC4, 0xCB, 0xE2, 0xC4, 0xE4, 0xE5,
};

// Each stored byte in one of these value ranges gets its amount added (modulo 256).
struct ScrambleRange {
  uint8_t low;
  uint8_t high;
  uint8_t amount;
};

constexpr ScrambleRange kScrambleRanges[] = {
    {0x80, 0x8C, 0xC1},  // "A" to "M"
    {0xA0, 0xAC, 0xAE},  // "N" to "Z"
    {0xC0, 0xCC, 0xA1},  // "a" to "m"
    {0xE0, 0xEC, 0x8E},  // "n" to "z"
    {0xF0, 0xF9, 0x40},  // "0" to "9"
    {0xB0, 0xBF, 0x70},  // blank to "/"
};

}  // namespace

std::string StoredCredit() {
  return std::string(reinterpret_cast<const char*>(kScrambledCredit), sizeof kScrambledCredit);
}

void UnscrambleCredit(std::string& credit) {
  for (char& c : credit) {
    uint8_t byte = static_cast<uint8_t>(c);
    for (const ScrambleRange& range : kScrambleRanges) {
      if (byte >= range.low && byte <= range.high) {
        c = static_cast<char>(static_cast<uint8_t>(byte + range.amount));
        break;
      }
    }
  }
}

std::string ReadableCredit(const Release& release) {
  if (release.plainCredit != nullptr) return base::Cut(release.plainCredit, kCreditMax);
  std::string credit = base::Cut(StoredCredit(), kCreditMax);
  UnscrambleCredit(credit);
  return credit;
}

std::string BannerLine(const RunState& run) { return run.release->banner + run.credit + run.release->bannerEnd; }

}  // namespace manager
