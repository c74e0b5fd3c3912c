#include <gtest/gtest.h>

#include "base/text.h"

namespace base {

namespace {

TEST(TextFrom, OneBasedWithClampedStart) {
  struct Case {
    const char* s;
    long k, n;
    const char* text;
  } cases[] = {
      {"SP DEST < CALL", 11, 10, "CALL"},
      {"abc", 1, 2, "ab"},
      {"abc", 3, 80, "c"},
      {"abc", 4, 5, ""},
      {"abc", 0, 2, "ab"},
      {"abc", -3, 1, "a"},
      {"abc", 2, 0, ""},
      {"", 1, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFrom(c.s, c.k, c.n), c.text) << c.s << " " << c.k << " " << c.n;
}

TEST(PositionOf, FirstOccurrenceOrZero) {
  EXPECT_EQ(PositionOf("SP X < CALL", "<"), 6);
  EXPECT_EQ(PositionOf("KAMBU TO SP X TO Y", "TO"), 7);
  EXPECT_EQ(PositionOf("abc", "x"), 0);
  EXPECT_EQ(PositionOf("abc", ""), 0);
}

TEST(TextHelpers, CutUpperBeforeAfter) {
  EXPECT_EQ(Cut("abcdef", 3), "abc");
  EXPECT_EQ(Cut("ab", 3), "ab");
  EXPECT_EQ(UpperCase("q7abc@x\x82"), "Q7ABC@X\x82");
  EXPECT_EQ(TextBefore("Q7AAA@Q7CCC", "@"), "Q7AAA");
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
      {"Q7AAA", "Q7AAA", false},  {"", "", false}, {"Q7AAA\x1aQ7BBB", "Q7AAA", true}, {"\x1a", "", true},
      {"a\x1a\x1a b", "a", true},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(CutAtEndOfFileMark(line), c.marked) << c.line;
    EXPECT_EQ(line, c.kept) << c.line;
  }
}

TEST(ReadDigits, DigitsAloneUpToTheLimit) {
  struct Case {
    const char* text;
    uint64_t limit;
    bool ok;
    uint64_t value;
  } cases[] = {
      {"0", 9, true, 0},
      {"007", 9, true, 7},
      {"4294967295", 4294967295u, true, 4294967295u},
      {"4294967296", 4294967295u, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
      {"99999999999999999999999", UINT64_MAX, false, 0},
      {"", 9, false, 0},
      {" 1", 9, false, 0},
      {"1 ", 9, false, 0},
      {"+1", 9, false, 0},
      {"1a", 99, false, 0},
      {"10", 9, false, 0},
      {"7", 5, false, 0},
      {"0", 0, true, 0},
  };
  for (const Case& c : cases) {
    uint64_t value = 12345;
    EXPECT_EQ(ReadDigits(c.text, c.limit, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 12345u) << c.text;
  }
}

TEST(PadNumber, PadsButNeverCuts) {
  struct Case {
    uint16_t value;
    int width;
    const char* text;
  } cases[] = {
      {0, 2, "00"}, {7, 2, "07"},           {12, 2, "12"},      {123, 2, "123"},
      {5, 0, "5"},  {65535, 8, "00065535"}, {5, 10, "00000005"}};  // a width above 8 still gives at most 8 characters
  for (const Case& c : cases) EXPECT_EQ(PadNumber(c.value, c.width), c.text) << c.value << "/" << c.width;
}

TEST(UpperText, UpperCasesAToZOnlyAndKeeps128) {
  EXPECT_EQ(UpperText(""), "");
  EXPECT_EQ(UpperText("dir \x82t\xE9 09z{"), "DIR \x82T\xE9 09Z{");
  std::string long200(200, 'x');
  EXPECT_EQ(UpperText(long200), std::string(128, 'X'));
}

}  // namespace

}  // namespace base
