/*
 * Checks small text helpers against tables of inputs and results: padded numbers, clock stamps,
 * upper case and the splitting of words. The stamps read the time from DOS_CLOCK, which is set
 * anew for each case; the other helpers depend on their arguments alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/routines.h"
#include "tests/support/scoped_env.h"

namespace {

// The width is a minimum, so 123 stays whole at width 2.
TEST(PadNumber, PadsButNeverCuts) {
  struct Case {
    uint16_t value;
    int width;
    const char* text;
  } cases[] = {{0, 2, "00"}, {7, 2, "07"}, {12, 2, "12"}, {123, 2, "123"}, {5, 0, "5"}, {65535, 8, "00065535"},
               {5, 10, "00000005"}};  // a width above 8 still gives at most 8 characters
  for (const Case& c : cases) EXPECT_EQ(PadNumber(c.value, c.width), c.text) << c.value << "/" << c.width;
}

// Seconds are dropped, not rounded: 00:00:59 still gives 00:00. The date puts the day first.
TEST(Stamps, TimeAndDateFollowTheClock) {
  struct Case {
    const char* clock;
    const char* time;
    const char* date;
  } cases[] = {
      {"1995-03-05T00:00:59", "00:00", "05-03-1995"},
      {"1995-12-31T23:59:00", "23:59", "31-12-1995"},
      {"2026-07-04T09:05:30", "09:05", "04-07-2026"},
  };
  e2e::ScopedEnv env;
  for (const Case& c : cases) {
    env.Set("DOS_CLOCK", c.clock);
    EXPECT_EQ(TimeText(), c.time) << c.clock;
    EXPECT_EQ(DateText(), c.date) << c.clock;
  }
}

// Bytes above \x7F stay as they are, and a text of 200 characters comes back as 128.
TEST(UpperText, UpperCasesAToZOnlyAndKeeps128) {
  EXPECT_EQ(UpperText(""), "");
  EXPECT_EQ(UpperText("dir \x82t\xE9 09z{"), "DIR \x82T\xE9 09Z{");
  std::string long200(200, 'x');
  EXPECT_EQ(UpperText(long200), std::string(128, 'X'));
}

// Blanks before the word and directly after it are used up, but those at the end of the rest stay.
// A carriage return is dropped at the end of the text and belongs to the word elsewhere, as a tab
// does.
TEST(NextWord, TakesTheFirstWordAndLeavesTheRest) {
  struct Case {
    const char* s;
    const char* word;
    const char* rest;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"ab", "ab", ""},
      {"  DIR  /W  ", "DIR", "/W  "},
      {"COPY\r", "COPY", ""},
      {"ab  cd ef ", "ab", "cd ef "},
      {"a\rb c", "a\rb", "c"},
      {"tab\there x", "tab\there", "x"},
      {"word   \r", "word", ""},
  };
  for (const Case& c : cases) {
    // NextWord shortens its argument, so each case needs its own string.
    std::string s = c.s;
    EXPECT_EQ(NextWord(s), c.word) << '"' << c.s << '"';
    EXPECT_EQ(s, c.rest) << '"' << c.s << '"';
  }
}

}  // namespace
