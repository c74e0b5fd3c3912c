#include "base/word_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace base {

namespace {

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
  return bytes;
}

TEST(WordHash, WherePiecesEndDoesNotChangeTheValue) {
  const std::string bytes = Bytes(5000);  // blocks of 1 KB and a tail
  const uint64_t whole = WordHashOf(bytes.data(), bytes.size());
  for (size_t piece : {1u, 7u, 8u, 63u, 64u, 65u, 1000u, 1023u, 1024u, 1025u, 4999u}) {
    WordHash hash;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      FeedWordHash(hash, bytes.data() + at, std::min(piece, bytes.size() - at));
      EXPECT_EQ(WordHashValue(hash), WordHashOf(bytes.data(), std::min(at + piece, bytes.size()))) << piece;
    }
    EXPECT_EQ(WordHashValue(hash), whole) << piece;
  }
}

TEST(WordHash, AnyChangedByteOrLengthChangesTheValue) {
  const std::string bytes = Bytes(3000);
  const uint64_t value = WordHashOf(bytes.data(), bytes.size());
  for (size_t at : {0u, 7u, 8u, 31u, 32u, 99u, 1023u, 1024u, 2047u, 2999u}) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_NE(WordHashOf(changed.data(), changed.size()), value) << at;
  }
  // Zero bytes at the end are bytes too.
  std::string longer = bytes + std::string(1, '\0');
  EXPECT_NE(WordHashOf(longer.data(), longer.size()), value);
  EXPECT_NE(WordHashOf("", 0), WordHashOf(std::string(1, '\0').data(), 1));
}

TEST(WordHash, WordsOrBlocksInAnotherOrderChangeTheValue) {
  const std::string bytes = Bytes(4096);
  const uint64_t value = WordHashOf(bytes.data(), bytes.size());
  struct Swap {
    size_t a, b, size;
  };
  // Words of one lane in two stripes of a block, two whole stripes, two whole blocks.
  for (const Swap& swap : {Swap{0, 64, 8}, Swap{8, 200, 64}, Swap{0, 1024, 1024}, Swap{1024, 3072, 1024}}) {
    std::string moved = bytes;
    std::swap_ranges(moved.begin() + swap.a, moved.begin() + swap.a + swap.size, moved.begin() + swap.b);
    ASSERT_NE(moved, bytes);
    EXPECT_NE(WordHashOf(moved.data(), moved.size()), value) << swap.a << " " << swap.b;
  }
}

// A record written on one machine is read on another: the value is fixed, whichever
// instructions compute it.
TEST(WordHash, TheValueIsTheSameOnEveryMachine) {
  const std::string bytes = Bytes(5000);
  EXPECT_EQ(WordHashOf(bytes.data(), bytes.size()), 0xDE2CB05071F1230Bull);
  EXPECT_EQ(WordHashOf("", 0), 0x7F3A25F2EE97FB3Aull);
}

}  // namespace

}  // namespace base
