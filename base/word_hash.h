// A fast 64-bit hash of a byte stream that comes in pieces of any size, made for vector
// instructions (EXTRACT hashes every byte it reads): eight lanes, each adding the product of the
// two halves of its 8-byte word (mixed with a key of the word's place) and the word itself,
// stirred after each block of 1 KB. Where the pieces begin and end does not change the value.
// Not for secrets: it tells whether bytes are the same as before.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

constexpr size_t kWordHashLanes = 8;
constexpr size_t kWordHashStripe = 8 * kWordHashLanes;   // one 8-byte word for each lane
constexpr size_t kWordHashBlock = 16 * kWordHashStripe;  // stirred after each

struct WordHash {
  uint64_t products[kWordHashLanes] = {};
  uint64_t sums[kWordHashLanes] = {};
  unsigned char tail[kWordHashBlock] = {};  // bytes fed after the last whole block
  size_t tailSize = 0;
  uint64_t length = 0;
};

void FeedWordHash(WordHash& hash, const void* bytes, size_t size);
// The value of the bytes fed so far; more may be fed after it.
uint64_t WordHashValue(const WordHash& hash);
// The value of bytes alone.
uint64_t WordHashOf(const void* bytes, size_t size);

}  // namespace base
