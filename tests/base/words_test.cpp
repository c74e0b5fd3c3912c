#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/words.h"

namespace base {

namespace {

TEST(Words, RunsOfSeparatorsWithoutEmptyWords) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(Words("  A \tB  "), (V{"A", "\tB"}));
  EXPECT_EQ(Words("  A \tB\t", " \t"), (V{"A", "B"}));
  EXPECT_EQ(Words(""), V{});
  EXPECT_EQ(Words(" \t ", " \t"), V{});
}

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
    std::string s = c.s;
    EXPECT_EQ(NextWord(s), c.word) << '"' << c.s << '"';
    EXPECT_EQ(s, c.rest) << '"' << c.s << '"';
  }
}

}  // namespace

}  // namespace base
