// "FOO." names FOO, as on DOS.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tests/support/e2e.h"

namespace {

class TrailingDotTest : public ::testing::Test {
 protected:
  // The variable is set before InitDrives so that T: can be mapped from it. A failed assertion
  // here keeps the test body from running on an unmapped drive.
  void SetUp() override {
    ::setenv("DOS_DRIVE_T", drive.path().c_str(), 1);
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/dos_tests"), 0);
  }
  void TearDown() override { ::unsetenv("DOS_DRIVE_T"); }
  e2e::TempDir drive;
};

TEST_F(TrailingDotTest, ANameEndingInADotFindsTheNameWithoutIt) {
  e2e::WriteFile(drive / "SEND/FOO", "data");
  std::string bytes;
  EXPECT_EQ(dos::ReadWholeFile("T:\\SEND\\FOO.", bytes), 0);
  EXPECT_EQ(bytes, "data");
  // The dot is dropped from a directory in the middle of a path too.
  EXPECT_EQ(dos::ReadWholeFile("T:\\SEND.\\FOO", bytes), 0);
  EXPECT_EQ(dos::FullPath("T:\\SEND\\FOO."), "T:\\SEND\\FOO");
}

TEST_F(TrailingDotTest, ANewFileIsCreatedWithoutTheDotsAndDotDirectoriesStayWhatTheyAre) {
  EXPECT_EQ(dos::WriteWholeFile("T:\\NEW..", "x"), 0);
  // The host directory is listed directly, which shows the name really created.
  EXPECT_EQ(e2e::ListDir(drive.path()), (std::vector<std::string>{"NEW"}));
  e2e::MakeDirs(drive / "A/B");
  // Parts made only of dots keep their meaning: ".." leaves B and "." stays in A, giving T:\A\NEW.
  EXPECT_EQ(dos::FullPath("T:\\A\\B\\..\\.\\NEW"), "T:\\A\\NEW");
}

}  // namespace
