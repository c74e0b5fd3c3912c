// A fast 64-bit hash of a byte stream that comes in pieces of any size: four lanes of a
// multiply-rotate over 8-byte words, so that the work per byte is no serial chain. Where the
// pieces begin and end does not change the value. Not for secrets: it tells whether bytes are
// the same as before.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

constexpr size_t kWordHashBlock = 32;  // four 8-byte words, one for each lane

struct WordHash {
  uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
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
