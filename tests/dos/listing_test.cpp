// A file's name is looked for in any letter case in the run's listing of its directory: the
// layer's own creates, renames and deletes keep it up to date, and a child's run or a change
// through another path to the directory drops it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/directory.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/path.h"
#include "tests/dos/fixture.h"

namespace {

using ListingTest = DosDrive;

// The host name the layer finds for a DOS path, "" when none.
std::string HostNameOf(const std::string& dosPath) {
  dos::ResolvedPath path;
  if (dos::ResolvePath(dosPath, path) != 0 || !path.exists) return "";
  return path.parts.back();
}

TEST_F(ListingTest, TheLayersOwnChangesAreSeenInAnyCase) {
  Put("DIR/OLD.TXT", "old");
  ASSERT_EQ(HostNameOf("DIR\\old.txt"), "OLD.TXT");  // the directory is listed
  ASSERT_EQ(dos::WriteWholeFile("DIR\\NEW.TXT", "new"), 0);
  EXPECT_EQ(HostNameOf("DIR\\new.txt"), "NEW.TXT");
  ASSERT_EQ(dos::MakeDir("DIR\\SUB"), 0);
  EXPECT_EQ(HostNameOf("DIR\\sub"), "SUB");
  ASSERT_EQ(dos::RenameFile("DIR\\OLD.TXT", "DIR\\MOVED.TXT"), 0);
  EXPECT_EQ(HostNameOf("DIR\\moved.txt"), "MOVED.TXT");
  EXPECT_EQ(HostNameOf("DIR\\old.txt"), "");
  ASSERT_EQ(dos::DeleteFile("DIR\\NEW.TXT"), 0);
  EXPECT_EQ(HostNameOf("DIR\\new.txt"), "");
  ASSERT_EQ(dos::WriteWholeFile("DIR\\new.txt", "again"), 0);
  EXPECT_EQ(drive.Read("DIR/new.txt"), "again");
  EXPECT_FALSE(std::filesystem::exists(drive.Host("DIR/NEW.TXT")));
}

// Many names made and removed by the layer after the listing (its table grows and drops the
// removed names): each name left is found in the other letter case, each removed one is not.
TEST_F(ListingTest, ManyChangesAfterTheListingKeepItWhole) {
  for (int i = 0; i < 40; ++i) Put("DIR/h" + std::to_string(i) + ".txt");
  ASSERT_EQ(HostNameOf("DIR\\H0.TXT"), "h0.txt");  // the directory is listed
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 300; ++i) ASSERT_EQ(dos::WriteWholeFile("DIR\\n" + std::to_string(i) + ".txt", "n"), 0);
    for (int i = 0; i < 300; ++i) {
      if (i % 7 <= 2) continue;
      ASSERT_EQ(dos::DeleteFile("DIR\\n" + std::to_string(i) + ".txt"), 0);
    }
  }
  for (int i = 0; i < 300; ++i) {
    std::string name = "n" + std::to_string(i) + ".txt";
    EXPECT_EQ(HostNameOf("DIR\\N" + std::to_string(i) + ".TXT"), i % 7 <= 2 ? name : "") << name;
  }
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(HostNameOf("DIR\\H" + std::to_string(i) + ".TXT"), "h" + std::to_string(i) + ".txt");
}

TEST_F(ListingTest, AChildsFilesAreSeenAfterItsRun) {
  Put("DIR/OLD.TXT");
  ASSERT_EQ(HostNameOf("DIR\\old.txt"), "OLD.TXT");
  int exitCode = -1;
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "MAKE C:\\DIR\\CHILD.TXT", exitCode), 0);
  ASSERT_EQ(exitCode, 0);
  EXPECT_EQ(HostNameOf("DIR\\child.txt"), "CHILD.TXT");
}

TEST_F(ListingTest, AFileMadeThroughALinkToTheDirectoryIsSeen) {
  Put("DIR/OLD.TXT");
  std::filesystem::create_directory_symlink(drive.Host("DIR"), drive.Host("LINK"));
  ASSERT_EQ(HostNameOf("DIR\\old.txt"), "OLD.TXT");
  ASSERT_EQ(dos::WriteWholeFile("LINK\\AKA.TXT", "aka"), 0);
  EXPECT_EQ(HostNameOf("DIR\\aka.txt"), "AKA.TXT");
  ASSERT_EQ(dos::RenameFile("LINK\\AKA.TXT", "LINK\\BKA.TXT"), 0);
  EXPECT_EQ(HostNameOf("DIR\\bka.txt"), "BKA.TXT");
}

TEST_F(ListingTest, BothPathsToADirectoryKeepTheirListingsUpToDate) {
  Put("DIR/OLD.TXT");
  std::filesystem::create_directory_symlink(drive.Host("DIR"), drive.Host("LINK"));
  ASSERT_EQ(HostNameOf("DIR\\old.txt"), "OLD.TXT");
  ASSERT_EQ(HostNameOf("LINK\\old.txt"), "OLD.TXT");
  ASSERT_EQ(dos::WriteWholeFile("LINK\\AKA.TXT", "aka"), 0);
  ASSERT_EQ(dos::WriteWholeFile("DIR\\BKA.TXT", "bka"), 0);
  EXPECT_EQ(HostNameOf("DIR\\aka.txt"), "AKA.TXT");
  EXPECT_EQ(HostNameOf("LINK\\bka.txt"), "BKA.TXT");
  ASSERT_EQ(dos::DeleteFile("DIR\\AKA.TXT"), 0);
  EXPECT_EQ(HostNameOf("LINK\\aka.txt"), "");
}

// A directory named in another letter case is found in the run's listing of its parent, and
// every file below it is reached through it.
TEST_F(ListingTest, ManyFilesBelowADirectoryNamedInAnotherCase) {
  for (int i = 0; i < 50; ++i) Put("top/sub/F" + std::to_string(i) + ".TXT", std::to_string(i));
  for (int i = 0; i < 50; ++i) {
    std::string dosPath = "TOP\\SUB\\f" + std::to_string(i) + ".txt";
    dos::ResolvedPath path;
    ASSERT_EQ(dos::ResolvePath(dosPath, path), 0) << dosPath;
    EXPECT_EQ(path.host, drive.Host("top/sub/F" + std::to_string(i) + ".TXT")) << dosPath;
  }
}

// A folder of a thousand files: large enough on the host (tmpfs, ext4, btrfs) that a look at
// each of 64 names costs less than its listing.
constexpr int kLargeFolder = 1000;

// In a large folder that the run has not listed, a name of at most six letters is looked for
// by each of its spellings, and only a name that needs more looks, or one that could be an
// alias, lists it. A small folder is listed.
TEST_F(ListingTest, ALargeFolderIsListedOnlyForANameOfManySpellingsOrAnAlias) {
  struct Case {
    const char* dir;
    int others;  // files in the folder besides
    const char* dosName;
    const char* hostName;
    bool listed;
  };
  const Case cases[] = {
      {"FEW", kLargeFolder, "ONE.7PL", "one.7pl", false},
      {"MANY", kLargeFolder, "LONGNAME.TXT", "longname.txt", true},
      {"ALIAS", kLargeFolder, "LONGFI~1.JPE", "longfilename.jpeg", true},
      {"SMALL", 3, "ONE.7PL", "one.7pl", true},
  };
  for (const Case& c : cases) {
    const std::string dir = c.dir;
    for (int i = 0; i < c.others; ++i) Put(dir + "/FILL" + std::to_string(i) + ".TXT");
    Put(dir + "/" + c.hostName);
    ASSERT_EQ(dos::LooksCheaperThanListing(drive.Host(dir), 64), c.others == kLargeFolder) << dir;
    dos::ResolvedPath path;
    ASSERT_EQ(dos::ResolvePath(dir + "\\" + c.dosName, path), 0) << dir;
    EXPECT_TRUE(path.exists) << dir;
    EXPECT_EQ(std::filesystem::path(path.host).filename(), c.hostName) << dir;
    EXPECT_EQ(dos::ListedInTheRun(drive.Host(dir)), c.listed) << dir;
  }
}

// Lookups by spellings in one folder cost at most about one listing: then it is listed.
TEST_F(ListingTest, ManyLookupsByTheirSpellingsEndInOneListing) {
  for (int i = 0; i < kLargeFolder; ++i) Put("DIR/FILL" + std::to_string(i) + ".TXT");
  EXPECT_EQ(HostNameOf("DIR\\MISS0.7P"), "");
  EXPECT_FALSE(dos::ListedInTheRun(drive.Host("DIR")));
  for (int i = 1; i < 100; ++i) EXPECT_EQ(HostNameOf("DIR\\MISS" + std::to_string(i) + ".7P"), "");
  EXPECT_TRUE(dos::ListedInTheRun(drive.Host("DIR")));
}

// Found by its spellings, a name is the one a listing would give (the first in name order of
// those the host has), and a file that another program makes after a look is seen.
TEST_F(ListingTest, TheSpellingsOfANameFindWhatAListingWouldFind) {
  for (int i = 0; i < kLargeFolder; ++i) Put("DIR/FILL" + std::to_string(i) + ".TXT");
  for (const char* name : {"tWo.7pl", "two.7PL", "Two.7pl"}) Put(std::string("DIR/") + name);
  EXPECT_EQ(HostNameOf("DIR\\two.7pl"), "Two.7pl");
  EXPECT_EQ(HostNameOf("DIR\\NEW.7PL"), "");
  Put("DIR/new.7pl");
  EXPECT_EQ(HostNameOf("DIR\\NEW.7PL"), "new.7pl");
  EXPECT_FALSE(dos::ListedInTheRun(drive.Host("DIR")));
  // The listing, made for a name of many letters, gives the same.
  EXPECT_EQ(HostNameOf("DIR\\LONGERNAME.7PL"), "");
  ASSERT_TRUE(dos::ListedInTheRun(drive.Host("DIR")));
  EXPECT_EQ(HostNameOf("DIR\\two.7pl"), "Two.7pl");
  EXPECT_EQ(HostNameOf("DIR\\NEW.7PL"), "new.7pl");
}

}  // namespace
