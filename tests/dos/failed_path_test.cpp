// The layer notes the DOS path of a failed operation, and the fatal report of that error
// names it: in its full form, also where the path cannot be resolved.
#include <gtest/gtest.h>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/file.h"
#include "tests/dos/fixture.h"

namespace {

using FailedPathTest = DosDrive;

TEST_F(FailedPathTest, FullFormOfResolvableAndUnresolvablePaths) {
  Put("BBS/IN.TXT", "x");
  ASSERT_EQ(dos::ChangeDir("\\BBS"), 0);
  const struct {
    const char* dosPath;
    const char* full;
  } cases[] = {
      {"IN.TXT", "C:\\BBS\\IN.TXT"},
      {"..\\BBS\\.\\NEW.TXT", "C:\\BBS\\NEW.TXT"},        // a missing last name resolves
      {"GONE\\SUB\\X.TXT", "C:\\BBS\\GONE\\SUB\\X.TXT"},  // a missing folder on the way does not
      {"c:/gone/x.txt", "C:\\gone\\x.txt"},
      {"\\GONE\\X.TXT", "C:\\GONE\\X.TXT"},
      {"Q:X.TXT", "Q:\\X.TXT"},  // an unmapped drive
  };
  for (const auto& c : cases) EXPECT_EQ(dos::FullPathText(c.dosPath), c.full) << c.dosPath;
}

TEST_F(FailedPathTest, TheFatalReportNamesThePathOfItsOwnError) {
  EXPECT_EXIT(
      {
        dos::DosFile file;
        dos::Check(dos::OpenFile("NOPE\\MAIL.TXT", dos::OpenMode::Read, file));
      },
      ::testing::ExitedWithCode(3), "^Runtime error 3: path not found: C:\\\\NOPE\\\\MAIL.TXT\r\n$");
  // A failure of another error number before the report is not named.
  EXPECT_EXIT(
      {
        dos::IgnoreError(dos::ChangeDir("\\NOPE"), "it fails on purpose: only its note counts");
        dos::FatalIoError(dos::kAccessDenied);
      },
      ::testing::ExitedWithCode(5), "^Runtime error 5: access denied\r\n$");
}

TEST_F(FailedPathTest, ControlCharactersOfAPathAreShownAsQuestionMarks) {
  EXPECT_EXIT(dos::Check(dos::ChangeDir("\\NO\x1b[2J\rPE")), ::testing::ExitedWithCode(3),
              "^Runtime error 3: path not found: C:\\\\NO\\?\\[2J\\?PE\r\n$");
}

TEST_F(FailedPathTest, ADriveVariableNamingNoFolderIsNamed) {
  env.Set("DOS_DRIVE_D", drive.Root() + "/missing");
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  EXPECT_EXIT(dos::Check(dos::ChangeDir("D:\\BBS")), ::testing::ExitedWithCode(15),
              "^Runtime error 15: invalid drive: D:\\\\BBS \\(DOS_DRIVE_D names no folder\\)\r\n$");
}

}  // namespace
