// The join server's text rules: the trailing backslash of its directories and the split of a
// directory entry's name into base name and extension test text.
#include <gtest/gtest.h>

#include <string>

#include "joinsrv/scan.h"
#include "joinsrv/switches.h"

namespace joinsrv {

namespace {

TEST(AddBackslash, AppendsOnlyWhenMissing) {
  EXPECT_EQ(AddBackslash("C:\\WORK"), "C:\\WORK\\");
  EXPECT_EQ(AddBackslash("C:\\WORK\\"), "C:\\WORK\\");
  EXPECT_EQ(AddBackslash(""), "\\");
  EXPECT_EQ(AddBackslash("C:"), "C:\\");
  EXPECT_EQ(AddBackslash("-O"), "-O\\");
}

struct NameCase {
  std::string name;
  std::string extension;
  std::string baseName;
};

TEST(EntryName, ExtensionIsTheLastThreeCharactersUpperCasedAndBaseNameDropsFour) {
  const NameCase cases[] = {
      {"TEST.P01", "P01", "TEST"},
      {"test.p01", "P01", "test"},  // the base name keeps its letter case
      {"TEST.7pl", "7PL", "TEST"},
      {"ABCP01", "P01", "AB"},  // no dot: still the last three and the rest but four
      {"P01", "P01", ""},
      {"XP01", "P01", ""},
      {"A.P1", ".P1", ""},
      {"..", "..", ""},
      {".", ".", ""},
      {"", "", ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(ExtensionTestText(c.name), c.extension) << c.name;
    EXPECT_EQ(BaseName(c.name), c.baseName) << c.name;
  }
}

}  // namespace

}  // namespace joinsrv
