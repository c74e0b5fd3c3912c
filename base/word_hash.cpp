#include "base/word_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

namespace {

constexpr size_t kStripes = kWordHashBlock / kWordHashStripe;

// A key for each word of a block, so that the same words in other places add other products.
struct BlockKeys {
  uint64_t words[kStripes][kWordHashLanes];
};

constexpr BlockKeys MakeBlockKeys() {
  BlockKeys keys{};
  uint64_t state = 0x243F6A8885A308D3ull;
  for (auto& stripe : keys.words) {
    for (uint64_t& key : stripe) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      key = state;
    }
  }
  return keys;
}

constexpr BlockKeys kKeys = MakeBlockKeys();

// The lanes of a hash while bytes are mixed in, apart from its record.
struct Lanes {
  uint64_t products[kWordHashLanes];
  uint64_t sums[kWordHashLanes];
};

void MixStripe(Lanes& lanes, const unsigned char* stripe, const uint64_t* keys) {
  uint64_t words[kWordHashLanes];
  std::memcpy(words, stripe, sizeof words);
  for (size_t i = 0; i < kWordHashLanes; ++i) {
    uint64_t keyed = words[i] ^ keys[i];
    lanes.products[i] += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
    lanes.sums[i] += words[i];
  }
}

Lanes LanesOf(const WordHash& hash) {
  Lanes lanes;
  std::memcpy(lanes.products, hash.products, sizeof lanes.products);
  std::memcpy(lanes.sums, hash.sums, sizeof lanes.sums);
  return lanes;
}

// Spreads every bit of a lane over the whole word.
uint64_t Spread(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ull;
  return value ^ (value >> 33);
}

// After a block: the products are stirred, so that blocks in another order give another value.
void StirLanes(Lanes& lanes) {
  for (size_t i = 0; i < kWordHashLanes; ++i) {
    uint64_t lane = lanes.products[i];
    lanes.products[i] = ((lane ^ (lane >> 47)) ^ kKeys.words[kStripes - 1][i]) * 0x9E3779B1u;
  }
}

#if defined(__SSE2__)
// Two lanes of a stripe: one instruction multiplies the halves of both words.
inline void MixPair(__m128i& products, __m128i& sums, const unsigned char* words, const uint64_t* keys) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
  __m128i keyed = _mm_xor_si128(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys)));
  products = _mm_add_epi64(products, _mm_mul_epu32(keyed, _mm_srli_epi64(keyed, 32)));
  sums = _mm_add_epi64(sums, bytes);
}

__m128i LoadPair(const uint64_t* lanes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes)); }
void StorePair(uint64_t* lanes, __m128i pair) { _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), pair); }

// A block's stripes, the eight lanes held in registers as four pairs: the same sums as
// MixStripe's.
void MixBlockStripes(Lanes& lanes, const unsigned char* block) {
  __m128i p0 = LoadPair(lanes.products), p1 = LoadPair(lanes.products + 2), p2 = LoadPair(lanes.products + 4),
          p3 = LoadPair(lanes.products + 6);
  __m128i s0 = LoadPair(lanes.sums), s1 = LoadPair(lanes.sums + 2), s2 = LoadPair(lanes.sums + 4),
          s3 = LoadPair(lanes.sums + 6);
  for (size_t s = 0; s < kStripes; ++s, block += kWordHashStripe) {
    const uint64_t* keys = kKeys.words[s];
    MixPair(p0, s0, block, keys);
    MixPair(p1, s1, block + 16, keys + 2);
    MixPair(p2, s2, block + 32, keys + 4);
    MixPair(p3, s3, block + 48, keys + 6);
  }
  StorePair(lanes.products, p0);
  StorePair(lanes.products + 2, p1);
  StorePair(lanes.products + 4, p2);
  StorePair(lanes.products + 6, p3);
  StorePair(lanes.sums, s0);
  StorePair(lanes.sums + 2, s1);
  StorePair(lanes.sums + 4, s2);
  StorePair(lanes.sums + 6, s3);
}
#else
void MixBlockStripes(Lanes& lanes, const unsigned char* block) {
  for (size_t s = 0; s < kStripes; ++s) MixStripe(lanes, block + s * kWordHashStripe, kKeys.words[s]);
}
#endif

// Whole blocks of bytes into the hash's lanes.
void MixBlocks(WordHash& hash, const unsigned char* blocks, size_t count) {
  Lanes lanes = LanesOf(hash);
  for (size_t b = 0; b < count; ++b, blocks += kWordHashBlock) {
    MixBlockStripes(lanes, blocks);
    StirLanes(lanes);
  }
  std::memcpy(hash.products, lanes.products, sizeof lanes.products);
  std::memcpy(hash.sums, lanes.sums, sizeof lanes.sums);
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
    MixBlocks(hash, hash.tail, 1);
    hash.tailSize = 0;
  }
  size_t blocks = size / kWordHashBlock;
  MixBlocks(hash, in, blocks);
  in += blocks * kWordHashBlock;
  size -= blocks * kWordHashBlock;
  std::memcpy(hash.tail, in, size);
  hash.tailSize = size;
}

uint64_t WordHashValue(const WordHash& hash) {
  Lanes lanes = LanesOf(hash);
  // The tail's stripes, the last one padded with zeros: the length tells the padding apart.
  unsigned char padded[kWordHashBlock] = {};
  std::memcpy(padded, hash.tail, hash.tailSize);
  for (size_t s = 0; s * kWordHashStripe < hash.tailSize; ++s) {
    MixStripe(lanes, padded + s * kWordHashStripe, kKeys.words[s]);
  }
  uint64_t value = Spread(hash.length ^ kKeys.words[0][0]);
  for (size_t i = 0; i < kWordHashLanes; ++i) value = Spread(value ^ lanes.products[i] ^ std::rotl(lanes.sums[i], 29));
  return value;
}

uint64_t WordHashOf(const void* bytes, size_t size) {
  WordHash hash;
  FeedWordHash(hash, bytes, size);
  return WordHashValue(hash);
}

}  // namespace base
