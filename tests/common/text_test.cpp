/*
 * Tests the small text helpers: one-based substring and search, cutting to a length, upper case,
 * splitting at a separator, and ending a line at Ctrl-Z.
 */
#include <gtest/gtest.h>

#include "common/text.h"

namespace {

// A start below 1 counts as 1 and the length is kept: start 0 with length 2 gives "ab", not "a".
TEST(TextFrom, OneBasedWithClampedStart) {
  struct Case {
    const char* s;
    long k, n;
    const char* text;
  } cases[] = {
      {"SP DEST < CALL", 11, 10, "CALL"}, {"abc", 1, 2, "ab"},  {"abc", 3, 80, "c"}, {"abc", 4, 5, ""},
      {"abc", 0, 2, "ab"},                {"abc", -3, 1, "a"},  {"abc", 2, 0, ""},   {"", 1, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFrom(c.s, c.k, c.n), c.text) << c.s << " " << c.k << " " << c.n;
}

TEST(Pos, FirstOccurrenceOrZero) {
  EXPECT_EQ(Pos("<", "SP X < CALL"), 6u);
  EXPECT_EQ(Pos("TO", "KAMBU TO SP X TO Y"), 7u);
  EXPECT_EQ(Pos("x", "abc"), 0u);
  EXPECT_EQ(Pos("", "abc"), 0u);
}

TEST(TextHelpers, CutUpperBeforeAfter) {
  EXPECT_EQ(Cut("abcdef", 3), "abc");
  EXPECT_EQ(Cut("ab", 3), "ab");
  // Only ASCII letters change; the code page byte 0x82 stays as it is.
  EXPECT_EQ(UpperCase("q7abc@x\x82"), "Q7ABC@X\x82");
  EXPECT_EQ(TextBefore("Q7AAA@Q7CCC", "@"), "Q7AAA");
  // Without the separator the result is empty, not the whole text.
  EXPECT_EQ(TextBefore("Q7AAA", "@"), "");
  EXPECT_EQ(TextAfter("Q7AAA@Q7CCC.EU@X", "@"), "Q7CCC.EU@X");
  EXPECT_EQ(TextAfter("Q7AAA", "@"), "");
}

TEST(CutAtEndOfFileMark, KeepsTheTextBeforeTheFirstMark) {
  struct Case {
    std::string line, kept;
    bool marked;
  };
  const Case cases[] = {
      {"Q7AAA", "Q7AAA", false},
      {"", "", false},
      {"Q7AAA\x1aQ7BBB", "Q7AAA", true},
      {"\x1a", "", true},
      {"a\x1a\x1a b", "a", true},
  };
  for (const Case& c : cases) {
    // The function shortens its argument in place, so it works on a copy.
    std::string line = c.line;
    EXPECT_EQ(CutAtEndOfFileMark(line), c.marked) << c.line;
    EXPECT_EQ(line, c.kept) << c.line;
  }
}

}  // namespace
