// Names, the cutting into parts, and part ranges.

#include <gtest/gtest.h>

#include "platform/sevenplus/names.h"
#include "platform/sevenplus/partplan.h"
#include "platform/sevenplus/partrange.h"

namespace sevenplus {
namespace {

// Fixes the rules that turn a file name into the names of a set, a file size into parts and lines,
// and a typed range into part numbers. The three areas are independent, and each is tested as a
// table of inputs and expected results, with values on both sides of a limit. Shared limits tie
// them together: 62 bytes a line, at most 512 lines a part and at most 255 parts.
TEST(Names, FollowTheEightDotThreeRules) {
  struct Case {
    std::string file, name8, headerName, fullName;
  };
  // The extension starts at the last dot and is cut to three bytes; the rest is cut to eight, with
  // an underscore for each byte a short name may not hold. So "we.ird+na;me.t x t" gives we_ird_n
  // and T_X. The full name keeps its own bytes but is held to 60: 70 letters plus ".extension"
  // become 56 letters plus ".ext". In "x\xB0\xB1y.bin" the B0 is replaced, which breaks up the
  // marker pair of a marked line.
  const Case cases[] = {
      {"one.bin", "one", "ONE.BIN", "one.bin"},
      {"Long File Name.tar.gz", "long_fil", "LONG_FIL.GZ", "Long File Name.tar.gz"},
      {"we.ird+na;me.t x t", "we_ird_n", "WE_IRD_N.T_X", "we.ird+na;me.t x t"},
      {"noext", "noext", "NOEXT", "noext"},
      {"FOO.", "foo", "FOO", "FOO."},
      {"My Long Name.data", "my_long_", "MY_LONG_.DAT", "My Long Name.data"},
      {"caf\xE9 \xFC.txt", "caf___", "CAF___.TXT", "caf\xE9 \xFC.txt"},
      {std::string(70, 'a') + ".extension", "aaaaaaaa", "AAAAAAAA.EXT", std::string(56, 'a') + ".ext"},
      {std::string(65, 'b'), "bbbbbbbb", "BBBBBBBB", std::string(60, 'b')},
      {"x\xB0\xB1y.bin", "x__y", "X__Y.BIN", "x_\xB1y.bin"},
      {"..\\..\\AUTOEXEC.BAT", "______au", "______AU.BAT", "..\\..\\AUTOEXEC.BAT"},
      {".profile", "", ".PRO", ".profile"},
  };
  for (const Case& c : cases) {
    SetNames names = NamesForFile(c.file);
    EXPECT_EQ(names.name8, c.name8) << c.file;
    EXPECT_EQ(names.headerName, c.headerName) << c.file;
    EXPECT_EQ(names.fullName, c.fullName) << c.file;
  }
  EXPECT_EQ(HeaderBase("P5000.BIN"), "P5000");
  EXPECT_EQ(HeaderBase("noext"), "NOEXT");
}

TEST(Names, TheBytesAShortNameKeeps) {
  for (char c : std::string("AZaz09-_!#$%`")) EXPECT_TRUE(KeptInShortName(c)) << c;
  // The length 31 is given so that the closing zero byte is tested as well.
  for (char c : std::string(" <>=,';:*?&[]{}|^()/.\\\"~+@\x1F\x7F\x80\xFF\0", 31)) {
    // Going through unsigned char prints a byte such as 0x80 as 128 instead of a negative number.
    EXPECT_FALSE(KeptInShortName(c)) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(Names, ThoseOfTheFilesOfTheExchangeAreKnownInAnyCase) {
  for (const char* name : {"A.P01", "A.PFF", "a.p0a", "A.P00", "A.7PL", "A.ERR", "a.err", "A.COR", "A.C01", "A.CFF",
                           "A.7MF", "A.7IX", "A.B.ERR"}) {
    EXPECT_TRUE(IsSevenPlusFileName(name)) << name;
  }
  // Near misses: X is no hex digit, P1 and P012 do not have exactly two digits, and ERR and 7PL
  // stand without a dot.
  for (const char* name : {"A.PCX", "A.P1", "A.P012", "A.CXX", "A.ZIP", "A.E01", "ERR", "A.ERRX", "A.", "7PL"}) {
    EXPECT_FALSE(IsSevenPlusFileName(name)) << name;
  }
}

TEST(Names, AFileOfTheSetIsOneOfItsOwnNamesOnly) {
  struct Case {
    const char* name;
    const char* base;
    int partCount;
    bool ofSet;
  };
  // The two hex digits are held against the part count: P0B is part 11, so it belongs to a set of
  // 11 parts but not to one of 10. A.CAB reads as C plus AB, which is 171, and is an ordinary
  // cabinet name until the set has that many parts. Part 00 does not exist.
  const Case cases[] = {
      {"A.P01", "A", 1, true},    {"a.p0b", "A", 11, true},   {"A.P0B", "A", 10, false}, {"A.P00", "A", 11, false},
      {"A.PFF", "a", 255, true},  {"A.7PL", "A", 3, true},    {"A.ERR", "A", 3, true},   {"A.COR", "A", 3, true},
      {"A.C01", "A", 3, true},    {"A.C0B", "A", 11, true},   {"A.7MF", "A", 3, true},   {"A.7IX", "A", 3, true},
      {"B.7MF", "A", 3, false},   {"B.P01", "A", 3, false},   {"X.C01", "A", 3, false},  {"A.PDF", "A", 3, false},
      {"A.CAB", "A", 170, false}, {"A.PCB", "A", 3, false},   {"A.CAB", "A", 171, true}, {"A.E01", "A", 3, false},
      {"A", "A", 3, false},       {"A.B.ERR", "A", 3, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFileOfSet(c.name, c.base, c.partCount), c.ofSet) << c.name << " " << c.base;
}

TEST(PartPlan, CutsLikeTheFormatsExamples) {
  struct Case {
    std::uint64_t size;
    // The lines per part asked for; the plan may come out lower, at 512 or at the line count of a
    // file that fits one part.
    int nominal;
    int linesPerPart, partCount, lastLines;
  };
  // 5000 bytes are 81 lines of 62, the last one partly filled. At 40 a part that makes parts of
  // 40, 40 and 1. For 31745 bytes the 600 asked for is capped at 512, which leaves one of the 513
  // lines for part 2.
  const Case cases[] = {
      {1, kDefaultLinesPerPart, 1, 1, 1},
      {8556, kDefaultLinesPerPart, 138, 1, 138},
      {8557, kDefaultLinesPerPart, 138, 2, 1},
      {5000, 40, 40, 3, 1},
      {5000, 1, 1, 81, 1},
      {3000, 13, 13, 4, 10},
      {7440, 1, 1, 120, 1},
      {31745, 600, 512, 2, 1},
      {500000, kDefaultLinesPerPart, 138, 59, 61},
  };
  for (const Case& c : cases) {
    PartPlan plan;
    ASSERT_EQ(PlanParts(c.size, c.nominal, plan), PlanProblem::none) << c.size;
    EXPECT_EQ(plan.linesPerPart, c.linesPerPart) << c.size;
    EXPECT_EQ(plan.partCount, c.partCount) << c.size;
    EXPECT_EQ(LinesInPart(plan, plan.partCount), c.lastLines) << c.size;
  }
}

TEST(PartPlan, RefusesEmptyFilesAndMoreThan255Parts) {
  PartPlan plan;
  EXPECT_EQ(PlanParts(0, kDefaultLinesPerPart, plan), PlanProblem::emptyFile);
  EXPECT_EQ(PlanParts(17920, 1, plan), PlanProblem::tooManyParts);
  EXPECT_EQ(PlanParts(255 * 62, 1, plan), PlanProblem::none);
  EXPECT_EQ(PlanParts(255 * 62 + 1, 1, plan), PlanProblem::tooManyParts);
  EXPECT_EQ(PlanParts(std::uint64_t{255} * 512 * 62, 512, plan), PlanProblem::none);
  EXPECT_EQ(PlanParts(std::uint64_t{255} * 512 * 62 + 1, 512, plan), PlanProblem::tooManyParts);
  // 2^40 bytes are about 17.7 billion lines, more than 32 bits can count; the count must not wrap
  // round to a small plan.
  EXPECT_EQ(PlanParts(std::uint64_t{1} << 40, 512, plan), PlanProblem::tooManyParts);
}

TEST(PartPlan, LinesForAPartSizeLeaveRoomForHeaderNameAndStopLines) {
  struct Case {
    std::uint64_t bytes;
    int lines;
  };
  // Each line takes 71 bytes, 69 and CR LF, and three lines are set aside. So 284 / 71 - 3 = 1,
  // while 283 bytes leave no room for a code line and give 0. From 36565 bytes on the result stays
  // at 512.
  const Case cases[] = {{0, 0},     {283, 0},     {284, 1},     {354, 1},     {355, 2},      {3000, 39},
                        {3600, 47}, {36000, 504}, {36500, 511}, {36636, 512}, {1000000, 512}};
  for (const Case& c : cases) EXPECT_EQ(LinesPerPartForSize(c.bytes), c.lines) << c.bytes;
}

TEST(PartRange, ReadsSinglePartsSpansAndLists) {
  struct Case {
    std::string text;
    std::vector<int> in, out;
  };
  // An open end reaches to 255 or back to 1, and a span may be written backwards. Numbers above
  // 255 are read without complaint: "1-1234" covers the parts up to 255, and "256" covers none of
  // them.
  const Case cases[] = {
      {"2", {2}, {1, 3}},  {"2-4", {2, 3, 4}, {1, 5}}, {"4-2", {2, 3, 4}, {1, 5}},  {"3-", {3, 255}, {2}},
      {"-2", {1, 2}, {3}}, {"1,3", {1, 3}, {2, 4}},    {"1-1234", {1, 2, 255}, {}}, {"256", {}, {1, 255}},
  };
  for (const Case& c : cases) {
    PartRange range;
    ASSERT_TRUE(ReadPartRange(c.text, range)) << c.text;
    for (int part : c.in) EXPECT_TRUE(PartInRange(range, part)) << c.text << " " << part;
    for (int part : c.out) EXPECT_FALSE(PartInRange(range, part)) << c.text << " " << part;
  }
  PartRange range;
  ASSERT_TRUE(ReadPartRange("5,3-4", range));
  EXPECT_EQ(LowestPartInRange(range), 3);
  // A range that was never filled in stands for the whole set.
  EXPECT_EQ(LowestPartInRange(PartRange{}), 1);
  EXPECT_TRUE(PartInRange(PartRange{}, 200));
}

TEST(PartRange, RefusesWhatIsNoRange) {
  // Part numbers start at 1, so "0" is refused. "65536" is refused as well, although "256" above
  // is readable and merely selects nothing.
  for (std::string text : {"", "x", "0", "65536", "2-x", "-", "1,", ",1", "1-2-3", "2 3"}) {
    PartRange range;
    EXPECT_FALSE(ReadPartRange(text, range)) << text;
  }
}

}  // namespace
}  // namespace sevenplus
