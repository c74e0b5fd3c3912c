// BRV7PSvr run as the host or a batch file runs it: drive C: on a fresh folder, a fixed clock,
// its screen (standard error) compared byte for byte, and the command processor replaced by a
// recorder of what it is handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/station.h"

namespace {

using e2e::CrLf;
using Lines = std::vector<std::string>;

// Expected at the start of standard error, before any echo or log line. A hex escape takes in as
// many hex digits as follow, so the space after \xE1 is what ends it; a digit or a letter from a
// to f put there would change the byte.
const std::string kBanner = CrLf({"", "BRV7PSvr Version 1.0\xE1 - a BRAVLIN companion program", ""});
// The column spacing and the space after ImportFileName are part of the comparison, so an editor
// that trims or realigns this text breaks the help tests.
const std::string kHelpScreen = CrLf({
    "",
    "Format:  BRV7PSvr [Switch] > ImportFileName ",
    "Valid Switches:",
    "-c Configuration file.               (Default: \\BRAVLIN\\GATRIX.CFG)",
    "-i 7+ Working Directory              (Default: none",
    "-o 7+ Completed files                (Default: none",
});
// The 09:05 in the log lines comes from the clock fixed in SetUp, 09:05:41 with its seconds
// dropped.
const std::string kStart = "09:05 <****> Start BRV7PSvr Program";
const std::string kNoWorkingDir = "09:05 *** ERROR *** Directory where 7+ are is not configured. Abort.";
const std::string kNoCompletedDir = "09:05 *** ERROR *** Directory where completed 7+ are left is missing. Abort.";
// The start of each expected tail, up to the path of the set. The full path of the decoder depends
// on DOS_PATH and on the BIN/7PLUS.EXE written in SetUp; change them together.
const std::string kTail = "/C C:\\BIN\\7PLUS.EXE -k -y ";

// GoogleTest builds a new fixture for each test, so tests share no files. Runs within one test do
// share the station, TAILS.TXT included.
class Brv7psvr : public ::testing::Test {
 protected:
  e2e::Station c;

  void SetUp() override {
    c.Map('T', e2e::TestBinDir());  // the recorder
    c.SetEnv("DOS_CLOCK", "2026-01-02T09:05:41");
    c.SetEnv("DOS_PATH", "C:\\BIN");
    // The program starts whatever COMSPEC names, so the recorder receives the tail and no decoding
    // takes place.
    c.SetEnv("DOS_COMSPEC", "T:\\joinsrv_comspec_recorder");
    c.SetEnv("DOS_TAILLOG", "C:\\TAILS.TXT");
    c.MakeDirs({"WORK", "OUT"});
    // The content is never executed; the file just has to exist for the search along the PATH to
    // find it.
    c.Write("BIN/7PLUS.EXE", "the decoder on the PATH");
  }

  // Runs the program in C:\ and expects nothing on standard output.
  e2e::RunResult Run(const Lines& args) {
    e2e::RunResult result = c.Run("brv7psvr", {.args = args});
    EXPECT_EQ(result.out, "");
    return result;
  }

  // The recorded starts of the command processor, as "current directory|tail", sorted.
  Lines Tails() {
    // The starts follow the host's directory order, which is not fixed, so the lines are sorted
    // before they are compared.
    Lines tails = e2e::TextLines(c.Read("TAILS.TXT"));
    std::sort(tails.begin(), tails.end());
    return tails;
  }
};

TEST_F(Brv7psvr, WithoutArgumentsTheWorkingDirectoryIsMissing) {
  e2e::RunResult result = Run({});
  EXPECT_EQ(result.exitCode, 8);
  EXPECT_EQ(result.err, kBanner + CrLf({kStart, kNoWorkingDir}));
}

// The last field is all of standard error after the banner, since the test compares for equality;
// the first labels a failure.
struct SwitchCase {
  const char* what;
  Lines args;
  std::string screenAfterBanner;
};

TEST_F(Brv7psvr, SwitchesAreEchoedAndAMissingDirectoryEndsWithCode8) {
  const SwitchCase cases[] = {
      {"only -i", {"-i", "c:\\work"}, CrLf({"7+ Working directory is C:\\WORK\\", kStart, kNoCompletedDir})},
      {"no second backslash",
       {"-I", "C:\\WORK\\"},
       CrLf({"7+ Working directory is C:\\WORK\\", kStart, kNoCompletedDir})},
      {"-i as the last argument", {"-i"}, CrLf({"7+ Working directory is \\", kStart, kNoCompletedDir})},
      {"-o is the value of -i", {"-i", "-o"}, CrLf({"7+ Working directory is -O\\", kStart, kNoCompletedDir})},
      {"-c only echoed", {"-c", "anything"}, CrLf({"Configuration file is ANYTHING", kStart, kNoWorkingDir})},
      {"? as a value is no help", {"-c", "?"}, CrLf({"Configuration file is ?", kStart, kNoWorkingDir})},
      {"only -o", {"-O", "c:\\out"}, CrLf({"7+ Incoming directory is C:\\OUT\\", kStart, kNoWorkingDir})},
      {"neither: only the first error", {"stray", "words"}, CrLf({kStart, kNoWorkingDir})},
      {"the later value counts",
       {"-i", "c:\\a", "-i", "c:\\b"},
       CrLf({"7+ Working directory is C:\\A\\", "7+ Working directory is C:\\B\\", kStart, kNoCompletedDir})},
  };
  for (const SwitchCase& sc : cases) {
    e2e::RunResult result = Run(sc.args);
    EXPECT_EQ(result.exitCode, 8) << sc.what;
    EXPECT_EQ(result.err, kBanner + sc.screenAfterBanner) << sc.what;
  }
  // Checked once for all cases: a run that ends with code 8 stops before it starts the command
  // processor.
  EXPECT_FALSE(c.Has("TAILS.TXT"));
}

TEST_F(Brv7psvr, HelpScreenAfterTheEchoLinesOfEarlierSwitches) {
  // Arguments are handled from left to right and the question mark ends the run, so -i is echoed
  // and the -o behind it is not.
  e2e::RunResult result = Run({"-i", "c:\\work", "?", "-o", "c:\\out"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner + CrLf({"7+ Working directory is C:\\WORK\\"}) + kHelpScreen);

  result = Run({"-?"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, kBanner + kHelpScreen);
  EXPECT_FALSE(c.Has("TAILS.TXT"));
}

TEST_F(Brv7psvr, UnderDesqViewTheLineFollowsTheStartLine) {
  c.SetEnv("DOS_DESQVIEW", "1");
  e2e::RunResult result = Run({});
  EXPECT_EQ(result.exitCode, 8);
  EXPECT_EQ(result.err, kBanner + CrLf({kStart, "09:05 <DOS>  Running under DesqView", kNoWorkingDir}));
}

TEST_F(Brv7psvr, ScanHandsEveryFirstPartAndCombinedFileToTheDecoder) {
  // ABCP01 has no dot but ends in P01, so it is taken too: its last four characters are cut,
  // leaving AB, and it is logged as AB.P01. The P02, P03 and ERR names must be passed over.
  for (const char* name : {"TEST.P01", "TEST.P02", "TEST.P03", "TEST.7PL", "TEST.p01", "ABCP01", "X.P02", "TEST.ERR"}) {
    c.Write("WORK/" + std::string(name), "part");
  }
  // A folder whose name ends in .P01 is handed over like a file.
  c.MakeDirs({"WORK/OLD.P01"});
  e2e::RunResult result = Run({"-i", "c:\\work", "-o", "c:\\out"});
  EXPECT_EQ(result.exitCode, 0);

  std::string fixed = kBanner + CrLf({"7+ Working directory is C:\\WORK\\", "7+ Incoming directory is C:\\OUT\\",
                                      kStart, "09:05 <DOS>  Process to occur on directory C:\\OUT",
                                      "09:05 <DOS>  7PLUS Scan on directory C:\\WORK\\"});
  // Must be fatal: the rest is cut off at fixed.size(), and substr throws if the output is shorter
  // than that.
  ASSERT_EQ(result.err.substr(0, fixed.size()), fixed);
  // The listing comes in the host's directory order.
  Lines decodes = e2e::TextLines(result.err.substr(fixed.size()));
  // Sorting separates each try from its result line; the five results come first because N sorts
  // before T.
  std::sort(decodes.begin(), decodes.end());
  // The recorder decodes nothing: each start is followed by the line that says so.
  const std::string noFile = "09:05 <7PL>  No file made, exit code 0";
  EXPECT_EQ(decodes, (Lines{noFile, noFile, noFile, noFile, noFile, "09:05 <7PL>  Trying to decode AB.P01",
                            "09:05 <7PL>  Trying to decode OLD.P01", "09:05 <7PL>  Trying to decode TEST.7PL",
                            "09:05 <7PL>  Trying to decode TEST.P01", "09:05 <7PL>  Trying to decode TEST.P01"}));
  // The decoder runs in the completed-files directory with the set's name without extension;
  // TEST.p01 is handed over under its own name, whose base name is the same.
  EXPECT_EQ(Tails(), (Lines{"C:\\OUT|" + kTail + "C:\\WORK\\AB > NUL", "C:\\OUT|" + kTail + "C:\\WORK\\OLD > NUL",
                            "C:\\OUT|" + kTail + "C:\\WORK\\TEST > NUL", "C:\\OUT|" + kTail + "C:\\WORK\\TEST > NUL",
                            "C:\\OUT|" + kTail + "C:\\WORK\\TEST > NUL"}));
}

TEST_F(Brv7psvr, BaseNameKeepsTheLetterCaseOfTheEntry) {
  // The extension matches in lower case and is logged as 7PL, while the base name stays pic.
  c.Write("WORK/pic.7pl", "part");
  e2e::RunResult result = Run({"-i", "c:\\work", "-o", "c:\\out"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("\r\n09:05 <7PL>  Trying to decode pic.7PL\r\n"), std::string::npos);
  EXPECT_EQ(Tails(), (Lines{"C:\\OUT|" + kTail + "C:\\WORK\\pic > NUL"}));
}

TEST_F(Brv7psvr, ADecoderLyingInTheCompletedDirectoryIsNeverStarted) {
  // OUT is the current directory when the decoder is started, and a DOS command processor looks
  // there before the PATH. The full path in the tail keeps this file from being picked.
  c.Write("OUT/7PLUS.EXE", "a file received from another station");
  c.Write("WORK/TEST.7PL", "part");
  EXPECT_EQ(Run({"-i", "c:\\work", "-o", "c:\\out"}).exitCode, 0);
  EXPECT_EQ(Tails(), (Lines{"C:\\OUT|" + kTail + "C:\\WORK\\TEST > NUL"}));

  // With no decoder on the PATH nothing at all is started, so the command processor cannot
  // take a received file for the program either.
  std::filesystem::remove(c.Host("BIN/7PLUS.EXE"));
  // The first run's record has to go, or the last check would find it.
  std::filesystem::remove(c.Host("TAILS.TXT"));
  e2e::RunResult result = Run({"-i", "c:\\work", "-o", "c:\\out"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("09:05 <7PL>  Trying to decode TEST.7PL\r\n"), std::string::npos);
  EXPECT_FALSE(c.Has("TAILS.TXT"));
}

// An empty working directory logs the two lines only; a missing one gets a line of its own.
TEST_F(Brv7psvr, EmptyOrMissingWorkingDirectory) {
  for (const char* work : {"c:\\work", "c:\\nowhere"}) {
    e2e::RunResult result = Run({"-i", work, "-o", "c:\\out"});
    EXPECT_EQ(result.exitCode, 0) << work;
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    bool missing = work != std::string("c:\\work");
    std::string upper = missing ? "C:\\NOWHERE\\" : "C:\\WORK\\";
    Lines log = {"7+ Working directory is " + upper, "7+ Incoming directory is C:\\OUT\\", kStart,
                 "09:05 <DOS>  Process to occur on directory C:\\OUT", "09:05 <DOS>  7PLUS Scan on directory " + upper};
    if (missing) log.push_back("09:05 <DOS>  Working directory C:\\NOWHERE\\ not found");
    EXPECT_EQ(result.err, kBanner + CrLf(log)) << work;
  }
  EXPECT_FALSE(c.Has("TAILS.TXT"));
}

TEST_F(Brv7psvr, AMissingCompletedDirectoryStopsWithItsDosError) {
  c.Write("WORK/TEST.7PL", "part");
  e2e::RunResult result = Run({"-i", "c:\\work", "-o", "c:\\nope"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, kBanner + CrLf({"7+ Working directory is C:\\WORK\\", "7+ Incoming directory is C:\\NOPE\\",
                                        kStart, "Runtime error 3: path not found: C:\\NOPE"}));

  // For an unknown drive the error is 15 and names the drive's root, not the directory asked for.
  result = Run({"-i", "c:\\work", "-o", "q:\\out"});
  EXPECT_EQ(result.exitCode, 15);
  EXPECT_EQ(result.err, kBanner + CrLf({"7+ Working directory is C:\\WORK\\", "7+ Incoming directory is Q:\\OUT\\",
                                        kStart, "Runtime error 15: invalid drive: Q:\\"}));
  // WORK holds a set ready to decode, so the absent record shows that both runs stopped before the
  // scan.
  EXPECT_FALSE(c.Has("TAILS.TXT"));
}

TEST_F(Brv7psvr, CompletedDirectoryOnAnotherDriveOrARoot) {
  e2e::Station d('D');
  d.MakeDirs({"OUT"});
  c.Map(d);
  c.Write("WORK/TEST.P01", "part");
  e2e::RunResult result = Run({"-i", "c:\\work", "-o", "d:\\out"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("\r\n09:05 <DOS>  Process to occur on directory D:\\OUT\r\n"), std::string::npos);
  // The part before the bar shows that the drive was changed along with the directory.
  EXPECT_EQ(Tails(), (Lines{"D:\\OUT|" + kTail + "C:\\WORK\\TEST > NUL"}));

  std::filesystem::remove(c.Host("TAILS.TXT"));
  // A bare drive letter gets its backslash like any other value and so means the root, D:\.
  result = Run({"-i", "c:\\work", "-o", "d:"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("\r\n09:05 <DOS>  Process to occur on directory D:\\\r\n"), std::string::npos);
  EXPECT_EQ(Tails(), (Lines{"D:\\|" + kTail + "C:\\WORK\\TEST > NUL"}));
}

TEST_F(Brv7psvr, WorkingDirectoryOfALoneBackslashIsTheRootOfTheCurrentDrive) {
  c.Write("ROOT.P01", "part");
  // With -i last its value is empty and becomes a lone backslash, so the set is handed over as
  // \ROOT, without a drive letter.
  e2e::RunResult result = Run({"-o", "c:\\out", "-i"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("\r\n09:05 <DOS>  7PLUS Scan on directory \\\r\n"), std::string::npos);
  EXPECT_EQ(Tails(), (Lines{"C:\\OUT|" + kTail + "\\ROOT > NUL"}));
}

}  // namespace
