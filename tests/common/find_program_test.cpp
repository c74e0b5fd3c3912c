#include <gtest/gtest.h>

#include <cstdlib>

#include "common/find_program.h"
#include "platform/dos/directory.h"
#include "tests/dos/fixture.h"

namespace {

class FindSevenPlusTest : public DosDrive {
 protected:
  void TearDown() override {
    ::unsetenv("DOS_PATH");
    DosDrive::TearDown();
  }
};

TEST_F(FindSevenPlusTest, CurrentDirectoryThenPathInOrder) {
  Put("A/7PLUS.EXE", "a");
  Put("B/7plus.exe", "b");
  e2e::MakeDirs(drive / "DIRONLY/7PLUS.EXE");
  Put("WORK/KEEP", "");
  ASSERT_EQ(dos::ChangeDir("\\WORK"), 0);
  ::setenv("DOS_PATH", "C:\\NONE;;C:\\DIRONLY\\;C:\\A;C:\\B", 1);
  EXPECT_EQ(FindSevenPlus(), "C:\\A\\7PLUS.EXE");
  ::setenv("DOS_PATH", "C:\\DIRONLY;C:\\B\\", 1);
  EXPECT_EQ(FindSevenPlus(), "C:\\B\\7PLUS.EXE");
  ::setenv("DOS_PATH", "C:\\NONE", 1);
  EXPECT_EQ(FindSevenPlus(), "");
  Put("WORK/7PLUS.EXE", "here");
  EXPECT_EQ(FindSevenPlus(), "7PLUS.EXE");
  EXPECT_EQ(FindSevenPlusOnPath(), "");
  ::setenv("DOS_PATH", "C:\\NONE;C:\\B", 1);
  EXPECT_EQ(FindSevenPlusOnPath(), "C:\\B\\7PLUS.EXE");
}

TEST_F(FindSevenPlusTest, EntryEndingInColonGetsNoBackslash) {
  Put("SUB/7PLUS.EXE", "x");
  Put("ELSEWHERE/KEEP", "");
  ::setenv("DOS_PATH", "Q:\\;C:", 1);
  ASSERT_EQ(dos::ChangeDir("\\SUB"), 0);
  EXPECT_EQ(FindSevenPlus(), "7PLUS.EXE");
  ASSERT_EQ(dos::ChangeDir("\\ELSEWHERE"), 0);
  EXPECT_EQ(FindSevenPlus(), "");  // "C:" is the current directory of C:, which has none
}

}  // namespace
