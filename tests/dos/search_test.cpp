/*
 * Checks how files are found by mask and how DOS time stamps are packed. Pattern matching and the
 * time functions are tried on plain values, while the searches run on a tree the fixture builds on
 * drive C:. A search starts with FindFirst, which fills a record, and goes on with FindNext on
 * that record until a code other than 0 ends it. The record carries the name, size, attributes,
 * stamp and link mark that the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/datetime.h"
#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/search.h"
#include "tests/dos/fixture.h"

namespace {

using SearchTest = DosDrive;

TEST(Pattern, DosEightThreeMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"NAME.P01", "NAME.*", true},
      {"NAME", "NAME.*", true},
      {"NAMEX.P01", "NAME.*", false},
      {"name.p01", "NAME.*", true},
      {"ANY.TXT", "*.*", true},
      {"NOEXT", "*.*", true},
      {"NAME.7PL", "NAME.7PL", true},
      {"NAME.P01", "NAME.7PL", false},
      {"NAME.P01", "NAME.P??", true},
      {"NAME.P1", "NAME.P??", true},
      {"NAME.P001", "NAME.P??", false},
      {"NOEXT", "NOEXT", true},
      {"NOEXT.TXT", "NOEXT", false},
      {"NOEXT", "*", true},
      {"A.TXT", "*", false},
      {"AB.TXT", "A?.TXT", true},
      {"ABC.TXT", "A?.TXT", false},
      {"A.TXT", "A?.TXT", true},
      {"README.TXT", "RE*ME.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Search, AWildcardMakesANameAPattern) {
  EXPECT_TRUE(dos::HasWildcard("A?.TXT"));
  EXPECT_TRUE(dos::HasWildcard("*"));
  EXPECT_FALSE(dos::HasWildcard("A.TXT"));
  EXPECT_FALSE(dos::HasWildcard(""));
}

// Sorted, so the expected lists do not depend on the order of delivery. Any code other than 0 ends
// the loop, so a failed FindFirst looks like an empty result here.
std::vector<std::string> Search(const std::string& pattern, uint8_t attributes) {
  std::vector<std::string> names;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(pattern, attributes, rec); error == 0; error = dos::FindNext(rec)) {
    names.push_back(rec.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The entries a lookup of a matching name could find, from the run's listing: by host name in
// any letter case, by alias where the mask can match one, and those the layer made since.
TEST_F(SearchTest, TheEntriesOfTheRunAreThoseALookupCouldFind) {
  for (const char* name : {"SET.P01", "set.err", "SET.TXT.BAK", "set two.cor", "OTHER.P01"}) Put(name, "x");
  drive.MakeDirs({"SET.C01"});
  // Writes each entry as host name, "=", DOS name. SET.TXT.BAK has an empty DOS name and so ends
  // in a bare "="; SET.* does not list it, but SET.TXT.* does.
  auto Names = [](const char* pattern) {
    std::vector<dos::FolderName> entries;
    EXPECT_EQ(dos::EntriesOfTheRun(pattern, entries), dos::kOk) << pattern;
    std::vector<std::string> names;
    for (const dos::FolderName& entry : entries) names.push_back(entry.host + "=" + entry.dos);
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(Names("SET.*"), (std::vector<std::string>{"SET.C01=SET.C01", "SET.P01=SET.P01", "set.err=set.err"}));
  // The alias drops the space from "set two" and adds ~1, so this mask finds a file whose host
  // name does not match it.
  EXPECT_EQ(Names("SETTWO~1.*"), std::vector<std::string>{"set two.cor=SETTWO~1.COR"});
  EXPECT_EQ(Names("SET.TXT.*"), std::vector<std::string>{"SET.TXT.BAK="});
  // Both changes come after the first listing. The next one must show SET.7PL and no longer
  // SET.P01, so the layer has to keep the listing in step with its own writes and deletes.
  ASSERT_EQ(dos::WriteFileInPlace("SET.7PL", "part", 0), dos::kOk);
  ASSERT_EQ(dos::DeleteFile("SET.P01"), dos::kOk);
  EXPECT_EQ(Names("set.*"), (std::vector<std::string>{"SET.7PL=SET.7PL", "SET.C01=SET.C01", "set.err=set.err"}));
  std::vector<dos::FolderName> entries;
  EXPECT_EQ(dos::EntriesOfTheRun("NONE\\SET.*", entries), dos::kPathNotFound);
}

TEST_F(SearchTest, LinksInsideTheDriveAreFoundAndMarked) {
  Put("K/REAL/FILE.TXT", "x");
  std::filesystem::create_directory_symlink(drive.Host("K/REAL"), drive.Host("K/LOOP"));
  std::filesystem::create_symlink(drive.Host("K/REAL/FILE.TXT"), drive.Host("K/ALIAS.TXT"));
  std::vector<std::string> found;
  dos::SearchRec rec;
  for (int error = dos::FindFirst("\\K\\*.*", dos::kDirectory, rec); error == 0; error = dos::FindNext(rec)) {
    found.push_back(rec.name + (rec.link ? " link" : ""));
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{".", "..", "ALIAS.TXT link", "LOOP link", "REAL"}));
  ASSERT_EQ(dos::FindFirst("\\K\\LOOP", dos::kDirectory, rec), 0);
  EXPECT_EQ(rec.attr, dos::kDirectory);  // a link to a directory is a directory, marked
  EXPECT_TRUE(rec.link);
  // The record still carries the link mark of the search before, so this also checks that
  // FindFirst sets it anew.
  ASSERT_EQ(dos::FindFirst("\\K\\REAL\\FILE.TXT", 0, rec), 0);
  EXPECT_FALSE(rec.link);
}

// The attributes add to what is found: 0 gives the files, read-only ones included, kDirectory adds
// folders and the dot entries, and kAnyFile adds .hidden as well.
TEST_F(SearchTest, AttributesChooseWhatIsFound) {
  Put("K/FILE.TXT", "12345");
  Put("K/RO.TXT", "1");
  drive.MakeReadOnly("K/RO.TXT");
  Put("K/.hidden", "h");
  Put("K/bad name.txt", "b");
  drive.MakeDirs({"K/SUBDIR"});
  using V = std::vector<std::string>;
  // A name that DOS cannot hold is seen under its alias.
  EXPECT_EQ(Search("\\K\\*.*", 0), (V{"BADNAM~1.TXT", "FILE.TXT", "RO.TXT"}));
  EXPECT_EQ(Search("\\K\\*.*", dos::kDirectory), (V{".", "..", "BADNAM~1.TXT", "FILE.TXT", "RO.TXT", "SUBDIR"}));
  EXPECT_EQ(Search("\\K\\*.*", dos::kAnyFile),
            (V{".", "..", ".hidden", "BADNAM~1.TXT", "FILE.TXT", "RO.TXT", "SUBDIR"}));
  EXPECT_EQ(Search("\\*.*", dos::kDirectory), (V{"K"}));  // no dot entries at the root
  EXPECT_EQ(Search("\\K\\*.*", dos::kVolumeId), V{});     // a search for the label alone: there is none

  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("\\K\\file.txt", 0, rec), 0);
  EXPECT_EQ(rec.size, 5u);
  EXPECT_EQ(rec.attr, dos::kArchive);
  ASSERT_EQ(dos::FindFirst("\\K\\RO.TXT", 0, rec), 0);
  EXPECT_EQ(rec.attr, dos::kArchive | dos::kReadOnly);
  // A folder without a match gives kNoMoreFiles; a folder that does not exist, as with \NODIR
  // below, gives kPathNotFound.
  EXPECT_EQ(dos::FindFirst("\\K\\NONE.*", 0, rec), dos::kNoMoreFiles);
  // The dots that end a name are dropped, as when a file is opened or renamed.
  ASSERT_EQ(dos::FindFirst("\\K\\FILE.TXT.", 0, rec), 0);
  EXPECT_EQ(rec.name, "FILE.TXT");
  // Without its final dot the mask asks for FILE with no extension, so FILE.TXT does not match.
  // "*." likewise finds only the entries without an extension.
  EXPECT_EQ(dos::FindFirst("\\K\\FILE.", 0, rec), dos::kNoMoreFiles);
  EXPECT_EQ(Search("\\K\\*.", dos::kDirectory), (V{".", "..", "SUBDIR"}));
  EXPECT_EQ(dos::FindFirst("\\NODIR\\*.*", 0, rec), dos::kPathNotFound);
}

// The names in the order the search delivers them.
std::vector<std::string> InSearchOrder(const std::string& pattern, uint8_t attributes) {
  std::vector<std::string> names;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(pattern, attributes, rec); error == 0; error = dos::FindNext(rec)) {
    names.push_back(rec.name);
  }
  // Returned unsorted on purpose: sorting here would hide a wrong order of delivery.
  return names;
}

TEST_F(SearchTest, MatchesComeInNameOrderWhateverTheHostsOrder) {
  // Made in reverse name order, so that neither the order of making nor its reverse is name order.
  for (const char* name : {"_X", "b.txt", "a.txt", "A.TXT", "9.TXT", "10.TXT", "C", "FOO.P02", "FOO.P03", "FOO.P01"}) {
    Put(std::string("K/") + name);
  }
  drive.MakeDirs({"K/SUB"});
  using V = std::vector<std::string>;
  // Names compare as text with letters taken as capitals: 10.TXT comes before 9.TXT, b.txt before
  // C, and "_", which follows Z in ASCII, comes last. Where only the letter case differs, the
  // capital goes first, so A.TXT precedes a.txt.
  EXPECT_EQ(InSearchOrder("\\K\\*.*", dos::kDirectory), (V{".", "..", "10.TXT", "9.TXT", "A.TXT", "a.txt", "b.txt", "C",
                                                           "FOO.P01", "FOO.P02", "FOO.P03", "SUB", "_X"}));
  EXPECT_EQ(InSearchOrder("\\K\\FOO.P??", 0), (V{"FOO.P01", "FOO.P02", "FOO.P03"}));
  // A copy of the record goes on from where it was, whatever the other one does.
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("\\K\\FOO.*", 0, rec), 0);
  dos::SearchRec copy = rec;
  ASSERT_EQ(dos::FindNext(rec), 0);
  ASSERT_EQ(dos::FindNext(rec), 0);
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
  // The copy was taken at FOO.P01, so its next match is FOO.P02 although the original has already
  // run to its end.
  ASSERT_EQ(dos::FindNext(copy), 0);
  EXPECT_EQ(copy.name, "FOO.P02");
}

// An exact spelling wins, so a.txt and A.TXT each find their own file. A spelling that fits
// neither exactly, a.TXT, finds A.TXT, and B.TXT finds b.txt because no other entry competes. A
// folder is found only when kDirectory is asked for.
TEST_F(SearchTest, ANameWithoutWildcardsFindsTheEntryAnOpenFinds) {
  Put("K/a.txt", "lower");
  Put("K/A.TXT", "upper!");
  Put("K/b.txt", "b");
  drive.MakeDirs({"K/DIR"});
  struct Case {
    const char* pattern;
    uint8_t attributes;
    const char* found;  // "" when nothing
  } cases[] = {
      {"\\K\\a.txt", 0, "a.txt"}, {"\\K\\A.TXT", 0, "A.TXT"},           {"\\K\\a.TXT", 0, "A.TXT"},
      {"\\K\\B.TXT", 0, "b.txt"}, {"\\K\\B.TXT.", 0, "b.txt"},          {"\\K\\C.TXT", 0, ""},
      {"\\K\\dir", 0, ""},        {"\\K\\dir", dos::kDirectory, "DIR"},
  };
  for (const Case& c : cases) {
    dos::SearchRec rec;
    int error = dos::FindFirst(c.pattern, c.attributes, rec);
    EXPECT_EQ(error == 0 ? rec.name : "", c.found) << c.pattern;
    if (error == 0) {
      // A plain name has one result even where two host names differ only in letter case.
      EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles) << c.pattern;
    }
  }
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("\\K\\a.txt", 0, rec), 0);
  // "lower" has 5 bytes and "upper!" has 6, so the size tells which of the two files was found.
  EXPECT_EQ(rec.size, 5u);
}

TEST_F(SearchTest, TimeStampsArePackedLocalTime) {
  Put("T.TXT", "");
  drive.SetMTime("T.TXT", "2024-06-15T12:34:57");
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("T.TXT", 0, rec), 0);
  dos::DateTime t = dos::UnpackDateTime(rec.time);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 6);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 34);
  EXPECT_EQ(t.second, 56);  // two-second steps
  drive.SetMTime("T.TXT", "1975-05-05T10:00:00");
  ASSERT_EQ(dos::FindFirst("T.TXT", 0, rec), 0);
  // The upper half holds the date: year 0 after 1980, month 1 times 32, plus day 1, makes 33 or
  // 0x21. The lower half, the time, is 0.
  EXPECT_EQ(rec.time, 0x00210000u);  // before 1980: 1 January 1980, 00:00:00
}

TEST(PackedTime, PacksAndUnpacks) {
  dos::DateTime t;
  t.year = 1995;
  t.month = 12;
  t.day = 31;
  t.hour = 23;
  t.minute = 59;
  t.second = 58;
  uint32_t packed = dos::PackDateTime(t);
  // Date 15 years after 1980, month 12, day 31; time 23:59, 29 two-second steps.
  EXPECT_EQ(packed, 0x1F9FBF7Du);
  dos::DateTime back = dos::UnpackDateTime(packed);
  EXPECT_EQ(back.year, 1995);
  EXPECT_EQ(back.second, 58);

  // Outside the years a DOS stamp holds: the first or the last stamp.
  t.year = 1975;
  EXPECT_EQ(dos::PackDateTime(t), 0x00210000u);
  t.year = 2200;
  // The year has seven bits, so the last one is 1980 + 127 = 2107. The year 2200 must stop there
  // and not wrap round to an early year.
  dos::DateTime last = dos::UnpackDateTime(dos::PackDateTime(t));
  EXPECT_EQ((std::vector<int>{last.year, last.month, last.day, last.hour, last.minute, last.second}),
            (std::vector<int>{2107, 12, 31, 23, 59, 58}));
}

TEST(Clock, DosClockFixesTheTime) {
  e2e::ScopedEnv env{{"DOS_CLOCK", "1995-03-05T09:05:07"}};
  dos::DateTime t = dos::GetDateTime();
  EXPECT_EQ(t.year, 1995);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.dayOfWeek, 0);  // a Sunday
  // A setting that is no date and time is not taken: the host clock holds.
  for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01T10:00:00", "2026-01-01T24:00:00", "1975-01-01T10:00:00"}) {
    env.Set("DOS_CLOCK", bad);
    t = dos::GetDateTime();
    // The host's time is not known in advance, so the test can only rule out the telltale part of
    // each bad value.
    EXPECT_FALSE((t.month == 2 && t.day == 30) || t.month == 13 || t.hour == 24 || t.year == 1975) << bad;
  }
}

}  // namespace
