#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/words.h"

namespace {

TEST(Words, RunsOfSeparatorsWithoutEmptyWords) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(Words("  A \tB  "), (V{"A", "\tB"}));
  EXPECT_EQ(Words("  A \tB\t", " \t"), (V{"A", "B"}));
  EXPECT_EQ(Words(""), V{});
  EXPECT_EQ(Words(" \t ", " \t"), V{});
}

}  // namespace
