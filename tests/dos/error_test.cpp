#include <gtest/gtest.h>

#include "platform/dos/error.h"

namespace {

TEST(ErrorTextTest, AReadThatEndsEarlyHasItsOwnNumberAndText) {
  EXPECT_EQ(dos::kHandleEof, 38);
  EXPECT_EQ(dos::ErrorText(dos::kHandleEof), "reached end of file");
}

}  // namespace
