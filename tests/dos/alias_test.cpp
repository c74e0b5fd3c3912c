// 8.3 aliases for host names that are no DOS names: how they are formed, and that a DOS path
// using one reaches the host file while links leading out stay invisible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/aliases.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "tests/dos/fixture.h"

namespace {

using AliasTest = DosDrive;

// The DOS names that one directory of these host names gives them, in the order given.
std::vector<std::string> DosNames(const std::vector<std::string>& hostNames) {
  std::vector<dos::FolderName> names;
  for (const std::string& host : hostNames) names.push_back({host, ""});
  dos::GiveDosNames(names);
  std::vector<std::string> out;
  for (const dos::FolderName& name : names) out.push_back(name.dos);
  return out;
}

TEST(Aliases, AreFormedAsDosUsersKnowThem) {
  struct Case {
    const char* what;
    std::vector<std::string> hosts;
    std::vector<std::string> dos;
  } cases[] = {
      {"the forms",
       {"longfilename.jpeg", "my pic.bin", "caf\xC3\xA9.bin", "a.b.c"},
       {"LONGFI~1.JPE", "MYPIC~1.BIN", "CAF~1.BIN", "AB~1.C"}},
      {"8.3 names stand, in any case",
       {"readme.txt", "README.TXT", "NOEXT", "\x82T\xE9.TXT", "A~B.C"},
       {"readme.txt", "README.TXT", "NOEXT", "\x82T\xE9.TXT", "A~B.C"}},
      {"clashes are numbered in name order",
       {"longfilename.jpeg", "longfile2.jpeg", "LONGFILEX.JPEG"},
       {"LONGFI~2.JPE", "LONGFI~1.JPE", "LONGFI~3.JPE"}},
      {"names equal in any case", {"long name.txt", "Long Name.txt"}, {"LONGNA~2.TXT", "LONGNA~1.TXT"}},
      {"never a name of the directory, in any case",
       {"my pic.bin", "mypic~1.bin", "MYPIC~2.BIN"},
       {"MYPIC~3.BIN", "mypic~1.bin", "MYPIC~2.BIN"}},
      {"hidden names stand; no base, a closing dot, other characters",
       {".profile", "\xC3\xA9\xC3\xA9.txt", "name.", "x[1]+y=z.tar.gz", "tab\there"},
       {".profile", "~1.TXT", "NAME~1", "X1YZTA~1.GZ", "TABHER~1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DosNames(c.hosts), c.dos) << c.what;

  std::vector<std::string> many, expected;
  for (int i = 1; i <= 11; ++i) {
    many.push_back("longfilename" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpeg");
    expected.push_back(i < 10 ? "LONGFI~" + std::to_string(i) + ".JPE" : "LONGF~" + std::to_string(i) + ".JPE");
  }
  EXPECT_EQ(DosNames(many), expected);

  // Only a name of an alias's form can be one: a temporary name of the layer cannot.
  for (const char* name : {"LONGFI~1.JPE", "LONGF~10", "~1.TXT", "A~999999"})
    EXPECT_TRUE(dos::AliasShaped(name)) << name;
  for (const char* name : {"A~B.C", "~1234567.$01", "LONG~1X.TXT", "NAME.~1", "ABCDEFG~1"}) {
    EXPECT_FALSE(dos::AliasShaped(name)) << name;
  }
}

// The host path a DOS path reaches, "" when none.
std::string Reached(const std::string& dosPath) {
  dos::ResolvedPath path;
  if (dos::ResolvePath(dosPath, path) != 0 || !path.exists) return "";
  return path.host;
}

std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> found;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(pattern, dos::kDirectory, rec); error == 0; error = dos::FindNext(rec)) {
    found.push_back(rec.name + (rec.hostName != rec.name ? " " + rec.hostName : ""));
  }
  return found;
}

TEST_F(AliasTest, EachAliasReachesItsHostFile) {
  for (const char* name :
       {"longfilename.jpeg", "longfile2.jpeg", "my pic.bin", "caf\xC3\xA9.bin", "a.b.c", "SHORT.TXT"}) {
    Put(std::string("W/") + name, name);
  }
  Put("W/long folder/inner file.txt", "inner");
  struct Case {
    const char* dosPath;
    const char* host;  // below the drive
  } cases[] = {
      {"W\\LONGFI~1.JPE", "W/longfile2.jpeg"},
      {"w\\longfi~2.jpe", "W/longfilename.jpeg"},
      {"W\\MYPIC~1.BIN", "W/my pic.bin"},
      {"W\\CAF~1.BIN", "W/caf\xC3\xA9.bin"},
      {"W\\AB~1.C", "W/a.b.c"},
      {"W\\short.txt", "W/SHORT.TXT"},
      {"W\\longfilename.jpeg", "W/longfilename.jpeg"},  // a long name itself, as it stands
      {"W\\LONGFO~1\\INNERF~1.TXT", "W/long folder/inner file.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reached(c.dosPath), drive.Host(c.host)) << c.dosPath;
  for (const char* none : {"W\\LONGFI~3.JPE", "W\\my pic.bin", "W\\LONGFI~1.JP", "W\\MYPIC~1"}) {
    EXPECT_EQ(Reached(none), "") << none;
  }
  EXPECT_EQ(Search("W\\*.*"),
            (std::vector<std::string>{".", "..", "AB~1.C a.b.c", "CAF~1.BIN caf\xC3\xA9.bin",
                                      "LONGFI~1.JPE longfile2.jpeg", "LONGFI~2.JPE longfilename.jpeg",
                                      "LONGFO~1 long folder", "MYPIC~1.BIN my pic.bin", "SHORT.TXT"}));
  EXPECT_EQ(Search("W\\LONGFI~2.JPE"), std::vector<std::string>{"LONGFI~2.JPE longfilename.jpeg"});
  std::string text;
  ASSERT_EQ(dos::ReadWholeFile("W\\MYPIC~1.BIN", text), 0);
  EXPECT_EQ(text, "my pic.bin");
  EXPECT_EQ(dos::FullPath("w\\longfo~1\\innerf~1.txt"), "C:\\W\\LONGFO~1\\INNERF~1.TXT");
}

TEST_F(AliasTest, ALinkLeadingOutGetsNoAliasAndNoAliasTakesItsName) {
  e2e::TempDir outside;
  e2e::WriteFile(outside / "SECRET.TXT", "secret");
  Put("W/my pic.bin", "inside");
  std::filesystem::create_symlink(outside / "SECRET.TXT", drive.Host("W/outside link.txt"));
  std::filesystem::create_symlink(outside / "SECRET.TXT", drive.Host("W/MYPIC~1.BIN"));
  EXPECT_EQ(Search("W\\*.*"), (std::vector<std::string>{".", "..", "MYPIC~2.BIN my pic.bin"}));
  EXPECT_EQ(Reached("W\\MYPIC~1.BIN"), "");
  EXPECT_EQ(Reached("W\\OUTSID~1.TXT"), "");
  EXPECT_EQ(Reached("W\\MYPIC~2.BIN"), drive.Host("W/my pic.bin"));
}

TEST_F(AliasTest, NewFilesTakeTheNameGivenAndAliasesFollowTheLayersChanges) {
  Put("W/longfilename.jpeg", "long");
  ASSERT_EQ(Reached("W\\LONGFI~1.JPE"), drive.Host("W/longfilename.jpeg"));
  // Written through its alias, the file itself changes; a new name is made as given.
  ASSERT_EQ(dos::WriteWholeFile("W\\LONGFI~1.JPE", "rewritten"), 0);
  EXPECT_EQ(drive.Read("W/longfilename.jpeg"), "rewritten");
  ASSERT_EQ(dos::WriteWholeFile("W\\NEWFIL~1.TXT", "new"), 0);
  EXPECT_EQ(drive.Read("W/NEWFIL~1.TXT"), "new");
  // A long name that the layer makes and that comes first in name order takes number 1.
  ASSERT_EQ(dos::WriteWholeFile("W\\longfile0.jpeg", "first"), 0);
  EXPECT_EQ(Reached("W\\LONGFI~1.JPE"), drive.Host("W/longfile0.jpeg"));
  EXPECT_EQ(Reached("W\\LONGFI~2.JPE"), drive.Host("W/longfilename.jpeg"));
  // Moved under its own alias, a file keeps its host name.
  drive.MakeDirs({"DEST"});
  ASSERT_EQ(dos::RenameFile("W\\LONGFI~2.JPE", "DEST\\LONGFI~2.JPE"), 0);
  EXPECT_EQ(drive.Read("DEST/longfilename.jpeg"), "rewritten");
  EXPECT_EQ(Reached("DEST\\LONGFI~1.JPE"), drive.Host("DEST/longfilename.jpeg"));
  ASSERT_EQ(dos::RenameFile("W\\LONGFI~1.JPE", "DEST\\OTHER.JPG"), 0);
  EXPECT_EQ(drive.Read("DEST/OTHER.JPG"), "first");
}

TEST_F(AliasTest, ADirectoryNamedWithABackslashReadsBackAsItsAlias) {
  // The test drive's helpers take "\\" for "/": the host path is made here.
  std::string hostFile = drive.Root() + "/W/a\\..\\b/FILE.TXT";
  e2e::WriteFile(hostFile, "x");
  ASSERT_EQ(dos::ChangeDir("W\\A~1.B"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\W\\A~1.B");
  std::string canonical;
  ASSERT_EQ(dos::CanonicalPath("FILE.TXT", canonical), 0);
  EXPECT_EQ(canonical, "C:\\W\\A~1.B\\FILE.TXT");
  EXPECT_EQ(Reached("FILE.TXT"), hostFile);
}

// A program started in a host folder that DOS sees under an alias starts there, by the alias.
TEST_F(AliasTest, AProgramStartedInAFolderOfALongNameIsThereByItsAlias) {
  Put("my dir/sub dir/FILE.TXT", "x");
  ASSERT_EQ(::chdir(drive.Host("my dir/sub dir").c_str()), 0);
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\MYDIR~1\\SUBDIR~1");
  EXPECT_EQ(Reached("FILE.TXT"), drive.Host("my dir/sub dir/FILE.TXT"));
}

}  // namespace
