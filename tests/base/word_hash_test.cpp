#include "base/word_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace base {

namespace {

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
  return bytes;
}

TEST(WordHash, WherePiecesEndDoesNotChangeTheValue) {
  const std::string bytes = Bytes(1000);
  const uint64_t whole = WordHashOf(bytes.data(), bytes.size());
  for (size_t piece : {1u, 3u, 7u, 8u, 31u, 32u, 33u, 100u, 999u}) {
    WordHash hash;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      FeedWordHash(hash, bytes.data() + at, std::min(piece, bytes.size() - at));
      EXPECT_EQ(WordHashValue(hash), WordHashOf(bytes.data(), std::min(at + piece, bytes.size()))) << piece;
    }
    EXPECT_EQ(WordHashValue(hash), whole) << piece;
  }
}

TEST(WordHash, AnyChangedByteOrLengthChangesTheValue) {
  const std::string bytes = Bytes(100);
  const uint64_t value = WordHashOf(bytes.data(), bytes.size());
  for (size_t at : {0u, 7u, 8u, 31u, 32u, 99u}) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_NE(WordHashOf(changed.data(), changed.size()), value) << at;
  }
  // Zero bytes at the end are bytes too.
  std::string longer = bytes + std::string(1, '\0');
  EXPECT_NE(WordHashOf(longer.data(), longer.size()), value);
  EXPECT_NE(WordHashOf("", 0), WordHashOf(std::string(1, '\0').data(), 1));
}

}  // namespace

}  // namespace base
