// The main of every test program: the tests start without the caller's DOS variables and
// locale, whatever the shell that runs them has set.
#include <gtest/gtest.h>

#include "tests/support/e2e.h"

int main(int argc, char** argv) {
  e2e::SealTestProcess();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
