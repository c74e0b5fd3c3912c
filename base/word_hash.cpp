#include "base/word_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace base {

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Word(const unsigned char* at) {
  uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

void MixBlock(uint64_t lanes[4], const unsigned char* block) {
  for (int i = 0; i < 4; ++i) lanes[i] = std::rotl((lanes[i] ^ Word(block + 8 * i)) * kMultiplier, 29);
}

// Spreads every bit of a lane over the whole word.
uint64_t Spread(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ull;
  return value ^ (value >> 33);
}

}  // namespace

void FeedWordHash(WordHash& hash, const void* bytes, size_t size) {
  const unsigned char* in = static_cast<const unsigned char*>(bytes);
  hash.length += size;
  if (hash.tailSize > 0) {
    size_t take = std::min(size, kWordHashBlock - hash.tailSize);
    std::memcpy(hash.tail + hash.tailSize, in, take);
    hash.tailSize += take;
    in += take;
    size -= take;
    if (hash.tailSize < kWordHashBlock) return;
    MixBlock(hash.lanes, hash.tail);
    hash.tailSize = 0;
  }
  for (; size >= kWordHashBlock; in += kWordHashBlock, size -= kWordHashBlock) MixBlock(hash.lanes, in);
  std::memcpy(hash.tail, in, size);
  hash.tailSize = size;
}

uint64_t WordHashValue(const WordHash& hash) {
  uint64_t lanes[4] = {hash.lanes[0], hash.lanes[1], hash.lanes[2], hash.lanes[3]};
  unsigned char last[kWordHashBlock] = {};
  std::memcpy(last, hash.tail, hash.tailSize);
  MixBlock(lanes, last);
  uint64_t value = Spread(hash.length);
  for (uint64_t lane : lanes) value = Spread(value ^ lane);
  return value;
}

uint64_t WordHashOf(const void* bytes, size_t size) {
  WordHash hash;
  FeedWordHash(hash, bytes, size);
  return WordHashValue(hash);
}

}  // namespace base
