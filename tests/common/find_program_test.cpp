/*
 * Pins down how programs are looked up on the fixture's DOS drive: which places are tried, in what
 * order, and how the result is spelled. The tests lay out files with Put, set DOS_PATH and, where
 * it matters, the current directory, then compare the returned text. Both settings last from one
 * step of a test to the next, so the order of the steps matters. An empty result means that
 * nothing was found.
 */
#include <gtest/gtest.h>

#include "common/find_program.h"
#include "platform/dos/directory.h"
#include "tests/dos/fixture.h"

namespace common {

namespace {

using FindSevenPlusTest = DosDrive;

TEST_F(FindSevenPlusTest, CurrentDirectoryThenPathInOrder) {
  Put("A/7PLUS.EXE", "a");
  Put("B/7plus.exe", "b");
  // A directory that bears the program's name must be passed over, so the search goes on from
  // DIRONLY to C:\A.
  drive.MakeDirs({"DIRONLY/7PLUS.EXE"});
  Put("WORK/KEEP", "");
  ASSERT_EQ(dos::ChangeDir("\\WORK"), 0);
  env.Set("DOS_PATH", "C:\\NONE;;C:\\DIRONLY\\;C:\\A;C:\\B");
  EXPECT_EQ(FindSevenPlus(), "C:\\A\\7PLUS.EXE");
  env.Set("DOS_PATH", "C:\\DIRONLY;C:\\B\\");
  // The host file is named 7plus.exe, yet the result carries the name searched for, and the
  // backslash ending the entry is not doubled.
  EXPECT_EQ(FindSevenPlus(), "C:\\B\\7PLUS.EXE");
  env.Set("DOS_PATH", "C:\\NONE");
  EXPECT_EQ(FindSevenPlus(), "");
  Put("WORK/7PLUS.EXE", "here");
  EXPECT_EQ(FindSevenPlus(), "7PLUS.EXE");
  // This variant leaves out the current directory, so the file in WORK does not count.
  EXPECT_EQ(FindSevenPlusOnPath(), "");
  env.Set("DOS_PATH", "C:\\NONE;C:\\B");
  EXPECT_EQ(FindSevenPlusOnPath(), "C:\\B\\7PLUS.EXE");
}

TEST_F(FindSevenPlusTest, EntryEndingInColonGetsNoBackslash) {
  Put("SUB/7PLUS.EXE", "x");
  Put("ELSEWHERE/KEEP", "");
  env.Set("DOS_PATH", "Q:\\;C:");
  ASSERT_EQ(dos::ChangeDir("\\SUB"), 0);
  EXPECT_EQ(FindSevenPlus(), "7PLUS.EXE");
  ASSERT_EQ(dos::ChangeDir("\\ELSEWHERE"), 0);
  EXPECT_EQ(FindSevenPlus(), "");  // "C:" is the current directory of C:, which has none
}

using FindCommandTest = DosDrive;

TEST_F(FindCommandTest, NameComExeInTheDirectoryThenAlongPath) {
  Put("BIN/kambu", "host program");
  Put("BIN/TOOL.EXE", "exe");
  Put("BIN/TOOL.COM", "com");
  Put("BIN/ONLY.EXE", "exe");
  Put("BIN/README.TXT", "text");
  Put("BIN/BATCH.BAT", "batch");
  Put("WORK/ONLY.EXE", "here");
  drive.MakeDirs({"BIN/DIR.EXE"});
  drive.MakeDirs({"ELSE"});
  env.Set("DOS_PATH", "C:\\NONE;;C:\\BIN");
  struct Case {
    const char* name;
    const char* dir;
    const char* found;
  } cases[] = {
      {"kambu", "C:\\ELSE", "C:\\BIN\\kambu"},
      {"KAMBU", "C:\\ELSE", "C:\\BIN\\KAMBU"},        // any letter case, as named
      {"TOOL", "C:\\ELSE", "C:\\BIN\\TOOL.COM"},      // .COM before .EXE
      {"tool.exe", "C:\\ELSE", "C:\\BIN\\tool.exe"},  // an extension given: that file alone
      {"ONLY", "C:\\WORK", "C:\\WORK\\ONLY.EXE"},     // the directory before PATH
      {"ONLY", "C:\\ELSE\\", "C:\\BIN\\ONLY.EXE"},
      {"README", "C:\\ELSE", ""},  // only NAME, .COM, .EXE
      {"README.TXT", "C:\\ELSE", "C:\\BIN\\README.TXT"},
      {"BATCH", "C:\\ELSE", ""},
      {"DIR", "C:\\ELSE", ""},  // a directory is no program
      {"MISSING", "C:\\ELSE", ""},
      {"C:\\BIN\\TOOL", "C:\\ELSE", "C:\\BIN\\TOOL.COM"},  // a path: there alone
      {"\\WORK\\kambu", "C:\\ELSE", ""},
      {"..\\BIN\\ONLY", "C:\\WORK", "..\\BIN\\ONLY.EXE"},  // from the current directory (C:\, where ".." stops)
      {"BIN\\ONLY", "C:\\WORK", "BIN\\ONLY.EXE"},
      {"", "C:\\BIN", ""},
      {"C:\\BIN\\", "C:\\ELSE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCommand(c.name, c.dir), c.found) << c.name << " in " << c.dir;
}

TEST_F(FindCommandTest, TheCurrentDirectoryWhenNoneIsNamed) {
  Put("WORK/HERE.EXE", "x");
  ASSERT_EQ(dos::ChangeDir("\\WORK"), 0);
  env.Set("DOS_PATH", "C:\\NONE");
  EXPECT_EQ(FindCommand("HERE", ""), "HERE.EXE");
  // A named directory takes the place of the current one, so HERE.EXE in WORK is not seen.
  EXPECT_EQ(FindCommand("HERE", "C:\\"), "");
}

}  // namespace

}  // namespace common
