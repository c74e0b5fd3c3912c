// 7PLUS.EXE run as the manager and the join server run it: a fresh folder as drive C:, the
// command tails they give, and the files left behind compared byte for byte.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>

#include "base/text.h"
#include "tests/sevenplus/texts.h"
#include "tests/sevenplus/vectorfiles.h"
#include "tests/support/station.h"

namespace {

using sevenplus_test::RandomBytes;

// Cuts the text at CR LF pairs and leaves them out of the lines. The final check wants nothing
// after the last pair: "a\r\nb" gives the line "a" and a failed expectation, since start is 3 and
// the size 4. An empty text gives no lines and passes. A lone LF stays inside its line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
  return lines;
}

class SevenPlusExe : public ::testing::Test {
 protected:
  e2e::Station drive;

  // Runs 7PLUS.EXE with the host directory C:\<dir> as current directory.
  e2e::RunResult Run(const std::string& dir, const std::vector<std::string>& args) {
    // An empty dir is the root of the drive. The options not named here keep their defaults.
    return drive.Run("7PLUS.EXE", {.args = args, .dir = dir});
  }

  // Paths here and in the two helpers below are relative to the drive's root and use forward
  // slashes, while the arguments given to the program are DOS paths such as C:\SEND\DATA.BIN.
  void Put(const std::string& path, const std::string& bytes) { drive.Write(path, bytes); }
  std::string Get(const std::string& path) { return drive.Read(path); }
  // The tests compare this list by position, also part i with number i + 1, so they need it sorted
  // by name.
  std::vector<std::string> Files(const std::string& dir) { return drive.List(dir); }

  // The sending side: the file in C:\SEND, encoded in C:\SEND\TEMP.
  void Send(const std::string& name, const std::string& bytes, const std::string& size) {
    // The time is set after the write, because writing would set it anew. A fixed time in the past
    // lets ExpectSameTime tell a restored time stamp from the time at which the decoded file was
    // written.
    Put("SEND/" + name, bytes);
    drive.SetMTime("SEND/" + name, "2024-06-15T12:34:56");
    e2e::RunResult result = Run("SEND/TEMP", {"C:\\SEND\\" + name, "-sb", size});
    // A fatal assertion in a helper returns from the helper only, so the calling test goes on
    // after this failure. Tests whose encoding is meant to fail use Put and Run instead of Send.
    ASSERT_EQ(result.exitCode, 0) << result.out;
  }

  // The receiving side saves each part with a destination line before it, as the manager does.
  void Receive(const std::string& part) { Put("RECV/" + part, "SP CALL @ BBS.REGION\r\n" + Get("SEND/TEMP/" + part)); }

  // The comparison is exact. The time of the decoded file has to come out of the code files, as
  // nothing else passes from SEND to RECV.
  void ExpectSameTime(const std::string& a, const std::string& b) {
    EXPECT_EQ(std::filesystem::last_write_time(drive.Host(a)), std::filesystem::last_write_time(drive.Host(b)));
  }
};

TEST_F(SevenPlusExe, AFileItCannotWriteWholeIsRemovedAndTheRunEndsWithTheDosError) {
  Send("DATA.BIN", RandomBytes(5000, 3), "3000");
  for (const std::string& part : Files("SEND/TEMP")) Receive(part);
  struct Case {
    const char* dir;
    std::vector<std::string> args;
    std::vector<std::string> filesAfter;
    const char* failed;  // the file that did not fit
  };
  const Case cases[] = {
      {"FULL", {"C:\\SEND\\DATA.BIN", "-sb", "3000"}, {}, "C:\\FULL\\DATA.P01"},
      {"RECV", {"DATA", "-k"}, {"DATA.P01", "DATA.P02", "DATA.P03"}, "C:\\RECV\\DATA.BIN"},
  };
  for (const Case& c : cases) {
    // A file-size limit stands for a full disk: neither the first part (about 2900 bytes)
    // nor the decoded file (5000 bytes) fits.
    std::vector<std::string> args{"2048", e2e::BinDir() + "/7PLUS.EXE"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    e2e::RunResult result = drive.Run(e2e::TestBinDir() + "/limit_file_size", {.args = args, .dir = c.dir});
    EXPECT_EQ(result.exitCode, 39) << c.dir << result.out;
    EXPECT_EQ(result.err, "Runtime error 39: disk full: " + std::string(c.failed) + "\r\n") << c.dir;
    EXPECT_EQ(Files(c.dir), c.filesAfter) << c.dir;
  }
}

// The exact exit code and wording are left open: a non-zero code and at least four lines of text
// are enough.
TEST_F(SevenPlusExe, WithoutArgumentsShowsItsUsage) {
  e2e::RunResult result = Run("", {});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_GT(SplitCrLf(result.out).size(), 3u);
}

TEST_F(SevenPlusExe, RefusesWhatItCannotEncodeAndWritesNothing) {
  Put("SEND/DATA.BIN", RandomBytes(62 * 256, 1));
  Put("SEND/EMPTY.BIN", "");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"C:\\SEND\\DATA.BIN", "-sb", "abc"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "0"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "283"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "36x0"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "3600", "-r", "x"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "3600", "-r", "9"}, 1},
      {{"C:\\SEND\\DATA.BIN", "-sb", "284"}, 8},
      {{"C:\\SEND\\EMPTY.BIN", "-sb", "3600"}, 20},
      {{"EMPTY.INF"}, 2},
      {{"C:\\SEND\\NONE.BIN", "-sb", "3600"}, 2},
      {{"C:\\SEND\\*.BIN", "-sb", "3600"}, 1},
  };
  for (const Case& c : cases) {
    e2e::RunResult result = Run("TEMP", c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << " " << result.out;
    EXPECT_EQ(SplitCrLf(result.out).size(), 1u) << result.out;
    EXPECT_TRUE(Files("TEMP").empty());
  }
}

TEST_F(SevenPlusExe, SmallFilesRoundTrip) {
  for (std::size_t size : {1u, 62u}) {
    std::string data = RandomBytes(size, static_cast<unsigned>(size));
    Send("SMALL.BIN", data, "3600");
    EXPECT_EQ(Files("SEND/TEMP"), std::vector<std::string>({"SMALL.7PL"}));
    std::vector<std::string> lines = SplitCrLf(Get("SEND/TEMP/SMALL.7PL"));
    ASSERT_EQ(lines.size(), 3u);  // header, one code line, stop line: no name line for an 8.3 name
    EXPECT_EQ(base::TextFrom(lines.back(), base::PositionOf(lines.back(), "(") + 1, 9), "SMALL.7PL");
    Receive("SMALL.7PL");
    e2e::RunResult result = Run("RECV", {"SMALL", "-k"});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(Files("RECV"), std::vector<std::string>({"SMALL.BIN"}));
    EXPECT_EQ(Get("RECV/SMALL.BIN"), data);
    ExpectSameTime("RECV/SMALL.BIN", "SEND/SMALL.BIN");
    std::filesystem::remove_all(drive.Host("RECV"));
    std::filesystem::remove_all(drive.Host("SEND"));
  }
}

// A part is read only as far as a part can reach, so that a huge file (here a gigabyte that
// takes no disk room) costs neither the time nor the memory of its size: a header must come
// within its first MiB, and a part ends within a MiB of its header.
TEST_F(SevenPlusExe, APartFileIsReadOnlyAsFarAsAPartReaches) {
  std::string data = RandomBytes(1000, 5);
  Send("ONE.BIN", data, "3600");
  const std::string part = Get("SEND/TEMP/ONE.7PL");
  constexpr std::uintmax_t kGigabyte = std::uintmax_t{1} << 30;
  struct Case {
    std::string what;
    std::string before;    // text before the part
    std::uintmax_t zeros;  // zero bytes after it
    bool withPart;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"a gigabyte without a header", "", kGigabyte, false, 3},
      {"a part and a gigabyte after it", "", kGigabyte, true, 0},
      {"a part after most of a MiB of mail text", std::string(1000000, 'm') + "\r\n", 0, true, 0},
      {"a part after more than a MiB", std::string((1 << 20) + 10, 'm') + "\r\n", 0, true, 3},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(drive.Host("RECV"));
    Put("RECV/ONE.7PL", c.before + (c.withPart ? part : ""));
    std::filesystem::resize_file(drive.Host("RECV/ONE.7PL"),
                                 c.before.size() + (c.withPart ? part.size() : 0) + c.zeros);
    e2e::RunResult result = Run("RECV", {"ONE", "-k"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.out;
    if (c.exitCode == 0) {
      EXPECT_EQ(Get("RECV/ONE.BIN"), data) << c.what;
    } else {
      EXPECT_EQ(result.out, "ONE.7PL holds no 7plus header line.\r\nNothing decoded.\r\n") << c.what;
    }
  }
}

TEST_F(SevenPlusExe, AMegabyteNeedsMoreThan255PartsOf3600Bytes) {
  // The file takes 16130 code lines, and 3600 bytes hold 47 of them, so 344 parts would be needed.
  // Put and Run are used because Send insists on exit code 0.
  Put("SEND/BIG.DAT", RandomBytes(1000000, 2));
  e2e::RunResult result = Run("SEND/TEMP", {"C:\\SEND\\BIG.DAT", "-sb", "3600"});
  EXPECT_EQ(result.exitCode, 8);
  EXPECT_EQ(SplitCrLf(result.out).size(), 1u);
  EXPECT_TRUE(Files("SEND/TEMP").empty());
}

TEST_F(SevenPlusExe, TheLargestSetOfPartsOfAtMost3600Bytes) {
  std::string data = RandomBytes(255 * 47 * 62, 2);  // 47 lines a part, 255 parts
  Send("BIG.DAT", data, "3600");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts.size(), 255u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string text = Get("SEND/TEMP/" + parts[i]);
    EXPECT_LE(text.size(), 3600u) << parts[i];
    std::vector<std::string> lines = SplitCrLf(text);
    // The manager's reading: number and count around the first "of", the name in "(...)/".
    long of = base::PositionOf(lines.front(), "of");
    EXPECT_EQ(std::stoi(base::TextFrom(lines.front(), of - 4, 3)), static_cast<int>(i) + 1);
    EXPECT_EQ(base::TextFrom(lines.front(), of + 3, 3), "255");
    EXPECT_EQ(base::TextBefore(base::TextAfter(lines.back(), "("), "/"), parts[i]);
    Receive(parts[i]);
  }
  EXPECT_EQ(parts.front(), "BIG.P01");
  EXPECT_EQ(parts.back(), "BIG.PFF");
  e2e::RunResult result = Run("RECV", {"BIG", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"BIG.DAT"}));
  EXPECT_EQ(Get("RECV/BIG.DAT"), data);
}

TEST_F(SevenPlusExe, PartsInAnyOrderOfArrivalDecode) {
  std::string data = RandomBytes(1000000, 3);
  Send("BIG.DAT", data, "36000");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts.size(), 33u);  // 16130 lines, 504 a part
  // The shuffle changes the order in which the files are created in RECV, not their names. The
  // fixed seed makes a failure repeatable with the same standard library.
  std::shuffle(parts.begin(), parts.end(), std::mt19937(5));
  for (const std::string& part : parts) Receive(part);
  e2e::RunResult result = Run("RECV", {"BIG", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"BIG.DAT"}));
  EXPECT_EQ(Get("RECV/BIG.DAT"), data);
  ExpectSameTime("RECV/BIG.DAT", "SEND/BIG.DAT");
}

// The decoded file is written as the parts are read, a batch of files at a time: parts filed
// under each other's numbers far apart, and a part with lost lines whose whole copy comes in a
// file read last, give the same file as parts in their order.
TEST_F(SevenPlusExe, PartsFiledUnderOtherNumbersDecode) {
  std::string data = RandomBytes(1000000, 4);
  Send("BIG.DAT", data, "36000");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts.size(), 33u);
  for (const std::string& part : parts) Receive(part);
  std::string second = Get("RECV/BIG.P02");
  Put("RECV/BIG.P02", Get("RECV/BIG.P20"));
  Put("RECV/BIG.P20", second);
  std::string third = Get("RECV/BIG.P03");
  Put("RECV/BIG.P22", third);  // number 34: read after all the others
  std::vector<std::string> lines = SplitCrLf(third);
  lines.erase(lines.begin() + 5, lines.begin() + 10);
  Put("RECV/BIG.P03", e2e::CrLf(lines));
  e2e::RunResult result = Run("RECV", {"BIG", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"BIG.DAT", "BIG.P22"}));
  EXPECT_EQ(Get("RECV/BIG.DAT"), data);
}

TEST_F(SevenPlusExe, OnlyThePartsOfTheRange) {
  std::string data = RandomBytes(20000, 4);
  // 20000 bytes are 323 code lines, so at 47 a part there are seven parts, and the last has 41
  // lines. The original is written once and encoded three times; its time stamp is the same in
  // each run, and the parts can be compared byte for byte.
  Put("SEND/R.BIN", data);
  ASSERT_EQ(Run("ALL", {"C:\\SEND\\R.BIN", "-sb", "3600"}).exitCode, 0);
  ASSERT_EQ(Run("SOME", {"C:\\SEND\\R.BIN", "-sb", "3600", "-r", "2-4"}).exitCode, 0);
  ASSERT_EQ(Run("ONE", {"C:\\SEND\\R.BIN", "-sb", "3600", "-r", "7"}).exitCode, 0);
  EXPECT_EQ(Files("SOME"), std::vector<std::string>({"R.P02", "R.P03", "R.P04"}));
  EXPECT_EQ(Files("ONE"), std::vector<std::string>({"R.P07"}));
  for (const std::string& part : Files("SOME")) EXPECT_EQ(Get("SOME/" + part), Get("ALL/" + part));
  EXPECT_EQ(Get("ONE/R.P07"), Get("ALL/R.P07"));
}

// A megabyte is read and encoded in batches of parts: a range that leaves parts out within
// and between them gives the parts of the whole set.
TEST_F(SevenPlusExe, ARangeAcrossAMegabyteGivesThePartsOfTheWholeSet) {
  // At 36000 bytes a part has 504 code lines, so the 16130 lines make 33 parts. The range takes
  // the first, three from the middle and the last, which is a short one of two lines.
  Put("SEND/BIG.DAT", RandomBytes(1000000, 11));
  ASSERT_EQ(Run("ALL", {"C:\\SEND\\BIG.DAT", "-sb", "36000"}).exitCode, 0);
  e2e::RunResult some = Run("SOME", {"C:\\SEND\\BIG.DAT", "-sb", "36000", "-r", "1,16-18,33"});
  ASSERT_EQ(some.exitCode, 0) << some.out;
  // The message gives the first and the last part written and does not show the gaps. In
  // hexadecimal the parts 16 to 18 are .P10 to .P12, and 33 is .P21.
  EXPECT_EQ(some.out, "Encoded BIG.P01 to BIG.P21.\r\n");
  EXPECT_EQ(Files("SOME"), std::vector<std::string>({"BIG.P01", "BIG.P10", "BIG.P11", "BIG.P12", "BIG.P21"}));
  for (const std::string& part : Files("SOME")) EXPECT_EQ(Get("SOME/" + part), Get("ALL/" + part)) << part;
}

TEST_F(SevenPlusExe, TheInfoFileBecomesOneCodeFile) {
  Put("TEMP/_OO.INF", "FOO.ZIP :\r\n\r\nA description of the file\r\n");
  e2e::RunResult result = Run("TEMP", {"_OO.INF"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("TEMP"), std::vector<std::string>({"_OO.7PL", "_OO.INF"}));
  std::vector<std::string> lines = SplitCrLf(Get("TEMP/_OO.7PL"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(base::StartsWith(lines[0], " go_7+. 001 of 001 _OO.INF "));
}

// Hosts end a message at a line starting with "/EX": a file called EXAMPLE.ZIP must not
// bring such a line.
TEST_F(SevenPlusExe, NoLineOfAPartLooksLikeTheEndOfAMessage) {
  Send("EXAMPLE.ZIP", RandomBytes(5000, 3), "3600");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts.size(), 2u);
  for (const std::string& part : parts) {
    for (const std::string& line : SplitCrLf(Get("SEND/TEMP/" + part))) {
      EXPECT_FALSE(base::StartsWith(line, "/EX")) << part << ": " << line;
    }
  }
  Receive(parts[0]);
  Receive(parts[1]);
  e2e::RunResult result = Run("RECV", {"EXAMPLE", "-k"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"EXAMPLE.ZIP"}));
}

struct NameLineCase {
  const char* name;      // of the original
  const char* nameLine;  // the start of the name line, or "" when there is none
  const char* decoded;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case.
// Without it the struct would be shown as raw bytes, which are pointers here.
void PrintTo(const NameLineCase& c, std::ostream* os) { *os << c.name; }

// Takes the drive and its helpers from SevenPlusExe and adds the parameter. WithParamInterface is
// used because the base already derives from testing::Test.
class NameLineTest : public SevenPlusExe, public ::testing::WithParamInterface<NameLineCase> {};

// The name line is what the file's name could turn into "/EX": it is left out where it would.
TEST_P(NameLineTest, NoNameLineLooksLikeTheEndOfAMessage) {
  const NameLineCase& c = GetParam();
  std::string data = RandomBytes(5000, 3);
  Send(c.name, data, "3600");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts.size(), 2u);
  std::vector<std::string> first = SplitCrLf(Get("SEND/TEMP/" + parts[0]));
  ASSERT_GE(first.size(), 2u);
  ASSERT_EQ(first[0].size(), 69u);
  EXPECT_EQ(first[0][65], *c.nameLine ? '*' : '\xDB');
  if (*c.nameLine) {
    EXPECT_TRUE(base::StartsWith(first[1], c.nameLine)) << first[1];
  }
  for (const std::string& part : parts) {
    for (const std::string& line : SplitCrLf(Get("SEND/TEMP/" + part))) {
      EXPECT_FALSE(base::StartsWith(line, "/EX")) << part << ": " << line;
    }
    Receive(part);
  }
  e2e::RunResult result = Run("RECV", {parts[0].substr(0, parts[0].find('.')), "-k"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({c.decoded}));
  EXPECT_EQ(Get(std::string("RECV/") + c.decoded), data);
}

// The host's mark is in capitals, so "/Export.bin/" may stay, while "/EXPORT.bin/" and
// "/EXTRALONGNAME.BIN/" would begin with it. Without a name line the full name is lost to the
// receiver. In these cases the decoded file has the upper-case 8.3 name whether there is a name
// line or not.
INSTANTIATE_TEST_SUITE_P(Names, NameLineTest,
                         ::testing::Values(NameLineCase{"EXPORT.bin", "", "EXPORT.BIN"},
                                           NameLineCase{"EXTRALONGNAME.BIN", "", "EXTRALON.BIN"},
                                           NameLineCase{"Export.bin", "/Export.bin/", "EXPORT.BIN"},
                                           NameLineCase{"export.bin", "/export.bin/", "EXPORT.BIN"}),
                         [](const ::testing::TestParamInfo<NameLineCase>& info) {
                           // A test name may hold letters, digits and underscores, but no dot, so
                           // the index is used and not the file name.
                           return "Name" + std::to_string(info.index);
                         });

TEST_F(SevenPlusExe, ANameWithoutExtensionAsTheManagerGivesIt) {
  Put("SEND/FOO", "no extension");
  // The dot at the end stands for an empty extension: "FOO." opens the file FOO. The decoded file
  // is again FOO, without a dot.
  e2e::RunResult result = Run("TEMP", {"C:\\SEND\\FOO.", "-sb", "3600"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("TEMP"), std::vector<std::string>({"FOO.7PL"}));
  // The rename goes past the program and does not create folders, so RECV has to exist before it.
  drive.MakeDirs({"RECV"});
  std::filesystem::rename(drive.Host("TEMP/FOO.7PL"), drive.Host("RECV/FOO.7PL"));
  EXPECT_EQ(Run("RECV", {"FOO", "-k"}).exitCode, 0);
  EXPECT_EQ(Get("RECV/FOO"), "no extension");
}

// A lost part and damaged lines: error report and metafile, the correction built from the
// report at the sending side, then applied at the receiving side.
class Exchange : public SevenPlusExe {
 protected:
  std::string data = RandomBytes(100000, 6);

  // Leaves RECV with 34 parts, two of the code lines of part 18 spoilt, a report and a metafile.
  // If an assertion fails here, GoogleTest does not run the body of the test.
  void SetUp() override {
    Send("TEST.ZIP", data, "3600");
    std::vector<std::string> parts = Files("SEND/TEMP");
    // 100000 bytes are 1613 code lines, and at 47 a part that makes 35 parts.
    ASSERT_EQ(parts.size(), 35u);
    for (const std::string& part : parts) {
      if (part != "TEST.P07") Receive(part);
    }
    std::vector<std::string> lines = SplitCrLf(Get("RECV/TEST.P12"));  // part 18
    // Destination line, header, then code line n at index n + 2.
    lines.erase(lines.begin() + 5);                        // code line 3
    lines[10][20] = static_cast<char>(lines[10][20] ^ 1);  // one bit of code line 9
    Put("RECV/TEST.P12", e2e::CrLf(lines));
    e2e::RunResult result = Run("RECV", {"TEST", "-k"});
    ASSERT_EQ(result.exitCode, 11) << result.out;
  }

  // Runs the sender's half of the exchange. The original may be the file itself or its directory.
  // Afterwards the correction is in SEND/TEMP, and the caller has to bring it to RECV.
  void AnswerReport(const std::string& original) {
    // The folder is emptied first because copy_file fails when the target exists, which it would
    // on a second call. It also proves that TEST.COR comes from this run. The list is complete
    // before the first file is removed.
    for (const std::string& file : Files("SEND/TEMP")) std::filesystem::remove(drive.Host("SEND/TEMP/" + file));
    std::filesystem::copy_file(drive.Host("RECV/TEST.ERR"), drive.Host("SEND/TEMP/TEST.ERR"));
    e2e::RunResult result = Run("SEND/TEMP", {"TEST.ERR", original});
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(Files("SEND/TEMP"), std::vector<std::string>({"TEST.COR", "TEST.ERR"}));
  }
};

TEST_F(Exchange, AFailedDecodeLeavesReportMetafileAndParts) {
  std::vector<std::string> files = Files("RECV");
  // The 34 parts that arrived, the report and the metafile. The -k of the run removes nothing
  // while lines are missing.
  EXPECT_EQ(files.size(), 34u + 2);
  EXPECT_TRUE(std::count(files.begin(), files.end(), "TEST.ERR"));
  EXPECT_TRUE(std::count(files.begin(), files.end(), "TEST.7MF"));
  std::vector<std::string> report = SplitCrLf(Get("RECV/TEST.ERR"));
  ASSERT_GE(report.size(), 9u);
  EXPECT_EQ(report[0], " go_text. TEST.ERR");
  // A plain 8.3 name travels without a name line, so the report names no full name.
  EXPECT_EQ(report[1], "7PLUS error report: TEST.ZIP 02F 100000");
  EXPECT_EQ(report[2], "07");
  EXPECT_EQ(report[3], "000 001 002 003 004 005 006 007 008 009 00A 00B 00C 00D 00E 00F 010 011");
  EXPECT_EQ(report[4], "012 013 014 015 016 017 018 019 01A 01B 01C 01D 01E 01F 020 021 022 023");
  EXPECT_EQ(report[5], "024 025 026 027 028 029 02A 02B 02C 02D 02E FFF");
  EXPECT_EQ(report[6], "12");
  EXPECT_EQ(report[7], "003 009 FFF");
  std::string metafile = Get("RECV/TEST.7MF");
  // The metafile begins with the decoded data, each line at its final place: six parts of 47 lines
  // of 62 bytes are 17484 bytes. The lost seventh part keeps its space, filled with zero bytes, so
  // a correction can be put in without moving anything.
  EXPECT_EQ(metafile.substr(0, 62 * 47 * 6), data.substr(0, 62 * 47 * 6));
  EXPECT_EQ(metafile.substr(62 * 47 * 6, 62 * 47), std::string(62 * 47, '\0'));
}

TEST_F(Exchange, TheCorrectionFromTheSenderCompletesTheSet) {
  AnswerReport("C:\\SEND\\TEST.ZIP");
  std::vector<std::string> cor = SplitCrLf(Get("SEND/TEMP/TEST.COR"));
  EXPECT_EQ(cor[0], " go_text. TEST.COR");
  EXPECT_TRUE(base::StartsWith(cor[1], "7PLUS correction: TEST.ZIP 100000 02F ["));
  Put("RECV/TEST.COR", "SP CALL @ BBS.REGION\r\n" + Get("SEND/TEMP/TEST.COR"));
  e2e::RunResult result = Run("RECV", {"TEST", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"TEST.ZIP"}));
  EXPECT_EQ(Get("RECV/TEST.ZIP"), data);
  ExpectSameTime("RECV/TEST.ZIP", "SEND/TEST.ZIP");
}

TEST_F(Exchange, TheCorrectionFileNamedAloneAndTheOriginalsDirectory) {
  // Three ways to name the directory of the original; the last is relative to SEND\TEMP, where the
  // builder runs. Each call makes the correction afresh, and the one from the last call is applied
  // below.
  for (std::string original : {"C:\\SEND\\", "C:\\SEND", "..\\"}) {
    AnswerReport(original);
  }
  // This copy has no destination line, so the correction is read with and without one across these
  // tests.
  std::filesystem::copy_file(drive.Host("SEND/TEMP/TEST.COR"), drive.Host("RECV/TEST.COR"));
  e2e::RunResult result = Run("RECV", {"TEST.COR", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Get("RECV/TEST.ZIP"), data);
  EXPECT_FALSE(drive.Has("RECV/TEST.7MF"));
  EXPECT_FALSE(drive.Has("RECV/TEST.COR"));
}

// The manager saves no correction file over one that is there: with -k a damaged one
// goes, and the report written again asks for its lines.
TEST_F(Exchange, ADamagedCorrectionGoesAndTheNextOneCompletesTheSet) {
  AnswerReport("C:\\SEND\\TEST.ZIP");
  std::string cor = Get("SEND/TEMP/TEST.COR");
  std::string damaged = cor;
  // The changed byte is two places after the colon of the first " L000:", so the file still looks
  // like a correction and fails on its contents.
  damaged[damaged.find(" L000:") + 8] ^= 0x01;
  // The second text has a destination line and a title but no lines to apply. Both must end like a
  // set that is still incomplete: code 11, with the correction gone and report and metafile there
  // for the next one.
  for (const std::string& text : {damaged, std::string("SP CALL @ BBS.REGION\r\n go_text. TEST.COR\r\n")}) {
    Put("RECV/TEST.COR", text);
    e2e::RunResult result = Run("RECV", {"TEST", "-k"});
    EXPECT_EQ(result.exitCode, 11) << result.out;
    EXPECT_FALSE(drive.Has("RECV/TEST.COR"));
    EXPECT_TRUE(drive.Has("RECV/TEST.ERR"));
    EXPECT_TRUE(drive.Has("RECV/TEST.7MF"));
  }
  Put("RECV/TEST.COR", cor);
  e2e::RunResult result = Run("RECV", {"TEST", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"TEST.ZIP"}));
  EXPECT_EQ(Get("RECV/TEST.ZIP"), data);
}

TEST_F(Exchange, ACorrectionLeavesAFileOfTheDecodedNameAndTheSet) {
  AnswerReport("C:\\SEND\\TEST.ZIP");
  std::filesystem::copy_file(drive.Host("SEND/TEMP/TEST.COR"), drive.Host("RECV/TEST.COR"));
  Put("RECV/TEST.ZIP", "an earlier file");
  // The metafile and the list of files are taken before the run, because a refusal must leave them
  // as they are, the correction included. The run with -y gets no new copy of it.
  std::string metafile = Get("RECV/TEST.7MF");
  std::vector<std::string> files = Files("RECV");
  e2e::RunResult result = Run("RECV", {"TEST", "-k"});
  EXPECT_EQ(result.exitCode, 4) << result.out;
  EXPECT_EQ(Files("RECV"), files);
  EXPECT_EQ(Get("RECV/TEST.7MF"), metafile);
  EXPECT_EQ(Get("RECV/TEST.ZIP"), "an earlier file");
  result = Run("RECV", {"TEST", "-k", "-y"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"TEST.ZIP"}));
  EXPECT_EQ(Get("RECV/TEST.ZIP"), data);
}

TEST_F(Exchange, ACorrectionForAChangedOriginalIsRefused) {
  // The time is changed after the parts were made, and the contents are not. The correction then
  // carries another time stamp than the metafile, which is enough for code 18. As the bytes are
  // the same, forcing it with -f still gives the right file.
  drive.SetMTime("SEND/TEST.ZIP", "2024-06-16T08:00:00");
  AnswerReport("C:\\SEND\\TEST.ZIP");
  std::filesystem::copy_file(drive.Host("SEND/TEMP/TEST.COR"), drive.Host("RECV/TEST.COR"));
  std::string metafile = Get("RECV/TEST.7MF");
  e2e::RunResult result = Run("RECV", {"TEST", "-k"});
  EXPECT_EQ(result.exitCode, 18) << result.out;
  EXPECT_EQ(Get("RECV/TEST.7MF"), metafile);
  EXPECT_FALSE(drive.Has("RECV/TEST.ZIP"));
  // No new correction is copied for this run, so the refused one must still be in RECV in spite of
  // -k.
  result = Run("RECV", {"TEST", "-k", "-f"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Get("RECV/TEST.ZIP"), data);
}

TEST_F(Exchange, AReportThatDoesNotFitTheOriginalIsRefused) {
  std::string report = Get("RECV/TEST.ERR");
  std::filesystem::remove_all(drive.Host("SEND/TEMP"));
  Put("SEND/TEMP/TEST.ERR", report);
  Put("SEND/OTHER.ZIP", "other");
  // The report asks for an original of 100000 bytes, and this one has 5. A missing original gives
  // code 2, as it does when encoding.
  EXPECT_EQ(Run("SEND/TEMP", {"TEST.ERR", "C:\\SEND\\OTHER.ZIP"}).exitCode, 15);
  EXPECT_EQ(Run("SEND/TEMP", {"TEST.ERR", "C:\\SEND\\NONE.ZIP"}).exitCode, 2);
  std::string damaged = report;
  ASSERT_NE(damaged.find("003 009"), std::string::npos);
  // Turns 003 into 103 in the list of part 18. The row of the lost part has 003 followed by 004,
  // so the search cannot hit it. The CRC of the report no longer fits, and no correction is
  // written.
  damaged[damaged.find("003 009")] = '1';
  Put("SEND/TEMP/TEST.ERR", damaged);
  EXPECT_EQ(Run("SEND/TEMP", {"TEST.ERR", "C:\\SEND\\TEST.ZIP"}).exitCode, 7);
  EXPECT_EQ(Files("SEND/TEMP"), std::vector<std::string>({"TEST.ERR"}));
}

// A full name that would make the report's name line too long is left out of it; given the
// original's directory, the builder takes the one file there with the report's 8.3 name as
// its 7plus name and the report's size.
TEST_F(SevenPlusExe, AReportWithoutTheFullNameFindsTheOnlyFileThatFitsIt) {
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789.bin";
  std::string data = RandomBytes(5000, 9);
  Send(name, data, "3600");
  std::vector<std::string> parts = Files("SEND/TEMP");
  ASSERT_EQ(parts, std::vector<std::string>({"ABCDEFGH.P01", "ABCDEFGH.P02"}));
  Receive(parts[0]);
  std::vector<std::string> lines = SplitCrLf(Get("SEND/TEMP/ABCDEFGH.P02"));
  lines.erase(lines.begin() + 3);
  Put("RECV/ABCDEFGH.P02", "SP CALL @ BBS.REGION\r\n" + e2e::CrLf(lines));
  ASSERT_EQ(Run("RECV", {"ABCDEFGH", "-k"}).exitCode, 11);
  std::vector<std::string> report = SplitCrLf(Get("RECV/ABCDEFGH.ERR"));
  ASSERT_GE(report.size(), 2u);
  EXPECT_TRUE(base::StartsWith(report[1], "7PLUS error report: ABCDEFGH.BIN ")) << report[1];
  EXPECT_EQ(report[1].find(name), std::string::npos) << report[1];

  struct Case {
    const char* what;
    std::string dir;
    std::vector<std::pair<std::string, std::string>> files;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"no file of the size", "NONE", {{"abcdefghij.bin", data + "x"}, {"abcdefghijk.bin", data.substr(1)}}, 2},
      {"two files of the size", "TWO", {{name, data}, {"abcdefgh_other.bin", RandomBytes(5000, 10)}}, 2},
      {"the only one", "ONE", {{"other.bin", data}, {name, data}}, 0},
  };
  for (const Case& c : cases) {
    for (const auto& [file, bytes] : c.files) {
      Put(c.dir + "/" + file, bytes);
      drive.SetMTime(c.dir + "/" + file, "2024-06-15T12:34:56");
    }
    Put("TEMP/ABCDEFGH.ERR", Get("RECV/ABCDEFGH.ERR"));
    e2e::RunResult result = Run("TEMP", {"ABCDEFGH.ERR", "C:\\" + c.dir});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.out;
    if (c.exitCode != 0) {
      EXPECT_EQ(result.out, "Original C:\\" + c.dir + "\\abcdefgh.bin not found.\r\n") << c.what;
      EXPECT_EQ(Files("TEMP"), std::vector<std::string>({"ABCDEFGH.ERR"})) << c.what;
    }
  }
  Put("RECV/ABCDEFGH.COR", Get("TEMP/ABCDEFGH.COR"));
  e2e::RunResult result = Run("RECV", {"ABCDEFGH", "-k"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  // The metafile keeps the set's long name, which the rebuilt file takes.
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({name}));
  EXPECT_EQ(Get("RECV/" + name), data);
}

// A host file reached by its 8.3 alias goes out under the alias with its long name on the name
// line; the decoder writes the long name where it is safe here, else the 8.3 name.
TEST_F(SevenPlusExe, AFileReachedByItsAliasKeepsItsLongNameWhereItIsSafe) {
  struct Case {
    const char* host;      // the sender's host name
    const char* alias;     // the name the sender gives 7PLUS.EXE
    const char* part;      // the first part file
    const char* received;  // the receiver's host name of the decoded file
  } cases[] = {
      {"longfilename.jpeg", "LONGFI~1.JPE", "LONGFI~1.7PL", "longfilename.jpeg"},
      {"a.b.c", "AB~1.C", "AB~1.7PL", "a.b.c"},
      {"my pic.bin", "MYPIC~1.BIN", "MYPIC~1.7PL", "MYPIC~1.BIN"},        // a blank
      {"tab\there.txt", "TABHER~1.TXT", "TABHER~1.7PL", "TABHER~1.TXT"},  // a control character
      {"longname.p01.7mf", "LONGNA~1.7MF", "LONGNA~1.7PL", ""},           // a 7plus name: refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    std::string data = RandomBytes(3000, 3);
    Put(std::string("SEND/") + c.host, data);
    e2e::RunResult sent = Run("SEND/TEMP", {std::string("C:\\SEND\\") + c.alias});
    ASSERT_EQ(sent.exitCode, 0) << sent.out;
    ASSERT_EQ(Files("SEND/TEMP"), std::vector<std::string>{c.part});
    Receive(c.part);
    e2e::RunResult received = Run("RECV", {c.part, "-k"});
    if (std::string(c.received).empty()) {
      EXPECT_NE(received.exitCode, 0) << received.out;
    } else {
      EXPECT_EQ(received.exitCode, 0) << received.out;
      EXPECT_EQ(Files("RECV"), std::vector<std::string>{c.received});
      EXPECT_EQ(Get(std::string("RECV/") + c.received), data);
    }
    std::filesystem::remove_all(drive.Host("SEND"));
    std::filesystem::remove_all(drive.Host("RECV"));
  }
}

TEST_F(SevenPlusExe, TheJoinServersTailDecodesIntoTheCurrentDirectory) {
  std::string data = RandomBytes(30000, 7);
  Send("JOIN.BIN", data, "3600");
  drive.MakeDirs({"WORK"});
  // The parts are copied as they are, without a destination line. Source and current directory
  // differ here: the file must appear in DONE, while -k has to clear the parts out of WORK.
  for (const std::string& part : Files("SEND/TEMP")) {
    std::filesystem::copy_file(drive.Host("SEND/TEMP/" + part), drive.Host("WORK/" + part));
  }
  e2e::RunResult result = Run("DONE", {"-k", "-y", "C:\\WORK\\JOIN"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("DONE"), std::vector<std::string>({"JOIN.BIN"}));
  EXPECT_EQ(Get("DONE/JOIN.BIN"), data);
  EXPECT_TRUE(Files("WORK").empty());
}

TEST_F(SevenPlusExe, TheRebuiltFileIsNeverTakenForAnObsoleteOne) {
  // -k also removes numbered error reports (.E01 ...); a rebuilt file of that name stays.
  Send("DATA.E01", "a file named like a split error report", "3600");
  Put("RECV/DATA.7PL", Get("SEND/TEMP/DATA.7PL"));
  e2e::RunResult result = Run("RECV", {"DATA", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"DATA.E01"}));
  EXPECT_EQ(Get("RECV/DATA.E01"), "a file named like a split error report");
}

// -k takes the set's leftovers whatever their letter case, and nothing else of the folder: no
// file of another set or kind, no directory named like one of them.
TEST_F(SevenPlusExe, TheObsoleteFilesGoInAnyLetterCaseAndNothingElse) {
  Send("DATA.BIN", "the data", "3600");
  Put("RECV/DATA.7PL", Get("SEND/TEMP/DATA.7PL"));
  for (const char* name : {"data.cor", "Data.C01", "DATA.c1f", "data.err", "DATA.E02", "data.7ix", "DATA.TXT",
                           "OTHER.ERR", "DATA.P01X", "data.ex1"}) {
    Put(std::string("RECV/") + name, "left over");
  }
  drive.MakeDirs({"RECV/DATA.C02"});
  e2e::RunResult result = Run("RECV", {"DATA", "-k"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"),
            std::vector<std::string>({"DATA.BIN", "DATA.C02", "DATA.P01X", "DATA.TXT", "OTHER.ERR", "data.ex1"}));
  EXPECT_EQ(Get("RECV/DATA.BIN"), "the data");
}

// Only a decoded name that is one of the set's own files is refused: its parts of its own
// count, its combined file, error report, correction files, metafile and index. Any other name
// decodes, one that a set of another name would use included.
TEST_F(SevenPlusExe, OnlyANameOfTheSetsOwnFilesIsRefused) {
  struct Case {
    const char* name;     // of the sent file, as the header carries it
    const char* setBase;  // the received parts' base name
    std::size_t size;     // 8000 bytes at -sb 1000 make 12 parts, 100 bytes one
    bool decodes;
  };
  const Case cases[] = {
      {"MANUAL.PDF", "MANUAL", 100, true}, {"SETUP.CAB", "SETUP", 100, true}, {"DATA.PCB", "DATA", 100, true},
      {"DATA.CDA", "DATA", 8000, true},    {"X.C01", "DATA", 100, true},      {"OTHER.7MF", "DATA", 100, true},
      {"DATA.P02", "DATA", 100, true},     {"DATA.pff", "DATA", 100, true},   {"DATA.P0D", "DATA", 8000, true},
      {"DATA.P0B", "DATA", 8000, false},   {"DATA.P01", "DATA", 100, false},  {"DATA.7PL", "DATA", 100, false},
      {"DATA.ERR", "DATA", 100, false},    {"data.cor", "DATA", 100, false},  {"DATA.C01", "DATA", 100, false},
      {"DATA.C0C", "DATA", 8000, false},   {"DATA.7MF", "DATA", 100, false},  {"DATA.7IX", "DATA", 100, false},
  };
  for (const Case& c : cases) {
    std::string bytes = RandomBytes(c.size, 5);
    Send(c.name, bytes, "1000");
    std::vector<std::string> parts;
    for (const std::string& part : Files("SEND/TEMP")) {
      std::string renamed = c.setBase + part.substr(part.find('.'));
      Put("RECV/" + renamed, Get("SEND/TEMP/" + part));
      parts.push_back(renamed);
    }
    std::sort(parts.begin(), parts.end());
    ASSERT_EQ(parts.size(), c.size == 8000 ? 12u : 1u) << c.name;
    e2e::RunResult result = Run("RECV", {c.setBase, "-k"});
    std::string decodedName = base::UpperCase(c.name);
    if (c.decodes) {
      EXPECT_EQ(result.exitCode, 0) << c.name << result.out;
      EXPECT_EQ(Files("RECV"), std::vector<std::string>({decodedName})) << c.name;
      EXPECT_EQ(Get("RECV/" + decodedName), bytes) << c.name;
    } else {
      EXPECT_EQ(result.exitCode, 5) << c.name;
      EXPECT_EQ(result.out, decodedName + " is named like a file of this set; the set is not decoded.\r\n") << c.name;
      EXPECT_EQ(Files("RECV"), parts) << c.name;
    }
    std::filesystem::remove_all(drive.Host("RECV"));
    std::filesystem::remove_all(drive.Host("SEND"));
  }
}

// Without -y a file of the decoded name stays, and so does the set, for a later run with -y.
TEST_F(SevenPlusExe, AFileOfTheDecodedNameIsOverwrittenOnlyWithY) {
  std::string data = RandomBytes(100, 8);
  Send("NEWS.ZIP", data, "3600");
  Receive("NEWS.7PL");
  Put("RECV/NEWS.ZIP", "an earlier file");
  e2e::RunResult result = Run("RECV", {"NEWS", "-k"});
  EXPECT_EQ(result.exitCode, 4) << result.out;
  EXPECT_EQ(result.out, "NEWS.ZIP is there already; nothing decoded (-y overwrites it).\r\n");
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"NEWS.7PL", "NEWS.ZIP"}));
  EXPECT_EQ(Get("RECV/NEWS.ZIP"), "an earlier file");
  // The same set is decoded again without being sent anew, which works only because the refused
  // run kept NEWS.7PL.
  result = Run("RECV", {"NEWS", "-k", "-y"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"NEWS.ZIP"}));
  EXPECT_EQ(Get("RECV/NEWS.ZIP"), data);
}

TEST_F(SevenPlusExe, NoPartsNoFiles) {
  Put("RECV/OTHER.TXT", "x");
  // Code 2 means that no file of the set was found, code 3 that there is one but without a usable
  // header. Neither run writes a report or a metafile, and the unreadable file is kept.
  e2e::RunResult result = Run("RECV", {"MISSING", "-k"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"OTHER.TXT"}));
  Put("RECV/JUNK.P01", "no header here\r\n");
  result = Run("RECV", {"JUNK", "-k"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({"JUNK.P01", "OTHER.TXT"}));
}

// In a large folder an encode of a name of few letters looks at its spellings and lists
// nothing: what a killed run left there waits for a run that lists the folder, as an encode
// of a name of many letters or a decode does, and goes then.
TEST_F(SevenPlusExe, ALeftoverInALargeFolderGoesWithTheNextRunThatListsIt) {
  for (int i = 1; i <= 1000; ++i) Put("BIG/F" + std::to_string(i) + ".BIN", "file " + std::to_string(i));
  Put("BIG/LONGNAME.BIN", "a file of a name of many letters");
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  char leftover[16];
  std::snprintf(leftover, sizeof leftover, "~%07X.$00", static_cast<unsigned>(ended));
  const std::string left = std::string("BIG/") + leftover;
  struct Step {
    std::vector<std::string> args;
    bool removes;
  };
  const Step steps[] = {{{"F1.BIN"}, false}, {{"LONGNAME.BIN"}, true}, {{"F1.7PL", "-k", "-y"}, true}};
  for (const Step& step : steps) {
    Put(left, "cut short");
    e2e::RunResult result = Run("BIG", step.args);
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_NE(drive.Has(left), step.removes) << step.args[0];
  }
  EXPECT_EQ(Get("BIG/F1.BIN"), "file 1");
  EXPECT_TRUE(drive.Has("BIG/LONGNAME.7PL"));
  EXPECT_FALSE(drive.Has("BIG/F1.7PL"));
}

// The vector sets of another 7plus program, handled by the program on a drive.
struct VectorCase {
  std::string dir, input, base, decodedName, mtime;
};

// The names of the input files are those of the sender; decodedName is the 8.3 name on the drive,
// so "My Long Name.data" becomes MY_LONG_.DAT. The time is the one that the decoded file must get.
const VectorCase kVectors[] = {
    {"v1_one", "one.bin", "one", "ONE.BIN", "2001-02-03T04:05:06"},
    {"v2_62", "sixtytwo.bin", "sixtytwo", "SIXTYTWO.BIN", "2002-03-04T05:06:08"},
    {"v3_5000", "p5000.bin", "p5000", "P5000.BIN", "2024-06-15T12:34:56"},
    {"v4_long", "My Long Name.data", "my_long_", "MY_LONG_.DAT", "2010-10-10T10:10:10"},
};

class VectorsOnADrive : public SevenPlusExe, public ::testing::WithParamInterface<VectorCase> {
 protected:
  // Copies the files of one sub-directory under their own lower-case names, as the other program
  // wrote them. The program has to find and remove them all the same.
  void CopyVector(const std::string& from, const std::string& to) {
    for (const std::string& name : sevenplus_test::VectorFileNames(GetParam().dir + "/" + from)) {
      Put(to + "/" + name, sevenplus_test::ReadVector(GetParam().dir + "/" + from + "/" + name));
    }
  }
  std::string Input() { return sevenplus_test::ReadVector(GetParam().dir + "/input/" + GetParam().input); }
};

TEST_P(VectorsOnADrive, TheirPartsDecode) {
  CopyVector("encoded", "RECV");
  e2e::RunResult result = Run("RECV", {GetParam().base, "-k", "-y"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({GetParam().decodedName}));
  EXPECT_EQ(Get("RECV/" + GetParam().decodedName), Input());
  // An empty file that carries the expected time, so that ExpectSameTime can compare two files on
  // the same drive.
  Put("REF", "");
  drive.SetMTime("REF", GetParam().mtime);
  ExpectSameTime("RECV/" + GetParam().decodedName, "REF");
}

TEST_P(VectorsOnADrive, TheirReportIsAnsweredAndTheirMetafileCorrected) {
  const VectorCase& v = GetParam();
  Put("SEND/" + v.decodedName, Input());
  drive.SetMTime("SEND/" + v.decodedName, v.mtime);
  CopyVector("after_decode", "SEND/TEMP");
  e2e::RunResult result = Run("SEND/TEMP", {v.base + ".err", "C:\\SEND\\" + v.decodedName});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  CopyVector("after_decode", "RECV");
  std::filesystem::copy_file(drive.Host("SEND/TEMP/" + base::UpperCase(v.base) + ".COR"),
                             drive.Host("RECV/" + base::UpperCase(v.base) + ".COR"));
  result = Run("RECV", {v.base, "-k", "-y"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({v.decodedName}));
  EXPECT_EQ(Get("RECV/" + v.decodedName), Input());
}

TEST_P(VectorsOnADrive, TheirCorrectionCompletesOurMetafile) {
  const VectorCase& v = GetParam();
  CopyVector("damaged", "RECV");
  // The first run must write our own metafile from their damaged parts. Their correction is added
  // afterwards and completes it without -f, although its time stamp is longer than ours.
  e2e::RunResult result = Run("RECV", {v.base, "-k", "-y"});
  ASSERT_EQ(result.exitCode, 11) << result.out;
  CopyVector("cor", "RECV");
  result = Run("RECV", {v.base, "-k", "-y"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Files("RECV"), std::vector<std::string>({v.decodedName}));
  EXPECT_EQ(Get("RECV/" + v.decodedName), Input());
}

INSTANTIATE_TEST_SUITE_P(All, VectorsOnADrive, ::testing::ValuesIn(kVectors),
                         [](const ::testing::TestParamInfo<VectorCase>& info) { return info.param.dir; });

}  // namespace
