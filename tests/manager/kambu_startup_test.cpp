// Start-up: the directory tree, the set-up dialogue and "KAMBU.CFG", the help screen.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/manager/kambu_fixture.h"

namespace kambu_test {
namespace {

// The prompts follow each other on one line because typed answers come from redirected input and
// are not echoed into the captured output. The values in parentheses are only display text: an
// empty answer is stored empty, not replaced by them.
std::string SetupScreen(const std::string& banner) {
  return "\r\n  " + banner + "\r\n\r\n" + "  Your CALL ........... (Q1XYZ) : " + "  Your Home-BBS ......  (Q6UVW) : " +
         "  Max length of 7+ files (3600) : " + "  Work directory (where you put the binary files to send)\r\n" +
         "  (C:\\BRAVLIN\\7PLSEND\\) ....... : ";
}

std::string HelpScreen(const std::string& banner, const Settings& s) {
  return e2e::CrLf({"", "  " + banner, "", "  Please read the doc file", "", "  Your CALL ............ : " + s.call,
                    "  Your Home-BBS ........ : " + s.homeBbs, "  Max length of 7+ files : " + s.maxLength,
                    "  Work directory ....... : " + s.workDir, "",
                    "                   73 de Q9HLP and the BRAVLIN helpers"});
}

using StartupTest = KambuTest;

TEST_F(StartupTest, FirstRunWithoutArgumentsAsksTheSettingsThenShowsHelp) {
  e2e::RunResult r = Kambu({}, "q1xyz\nq6uvw\n3600\nc:\\bbs\\send\n");
  EXPECT_EQ(r.exitCode, 0);
  Settings stored{"Q1XYZ", "Q6UVW", "C:\\BBS\\SEND\\", "3600"};
  EXPECT_EQ(r.out, SetupScreen(Banner()) + HelpScreen(Banner(), stored));
  EXPECT_EQ(drive.Read("KAMBU.CFG"), std::string("\x05Q1XYZ\0\0\x05Q6UVW\0\0\x0C"
                                                 "C:\\BBS\\SEND\\",
                                                 29) +
                                         std::string(28, '\0') +
                                         std::string("\x04"
                                                     "3600\0\0",
                                                     7));
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KAMBU", "KAMBU.CFG"}));
  EXPECT_EQ(drive.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_EQ(r.err, "");
}

struct SetupCase {
  const char* what;
  // One line per question in the order asked, with the maximum length before the work directory,
  // unlike the member order of stored.
  std::string input;
  Settings stored;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// type. A failing case is then shown by its description.
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.what; }

class SetupAnswersTest : public KambuTest, public ::testing::WithParamInterface<SetupCase> {};

// The stored bytes and the help screen are both checked against the same settings, so a value cut
// only in the file or only on the screen would fail.
TEST_P(SetupAnswersTest, StoresTheAnswersCutAndUpperCased) {
  const SetupCase& c = GetParam();
  e2e::RunResult r = Kambu({}, c.input);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(drive.Read("KAMBU.CFG"), ConfigBytes(c.stored));
  EXPECT_EQ(r.out, SetupScreen(Banner()) + HelpScreen(Banner(), c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SetupAnswersTest,
    ::testing::Values(
        SetupCase{"answers longer than their fields are cut",
                  "q1xyzabcd\nhomebbs99\n1234567\nc:\\send\n",
                  {"Q1XYZAB", "HOMEBBS", "C:\\SEND\\", "123456"}},
        SetupCase{"empty answers, the work directory becomes a backslash", "\n\n\n\n", {"", "", "\\", ""}},
        SetupCase{"a last answer without its line end", "a\nb\n1\nc:\\x", {"A", "B", "C:\\X\\", "1"}},
        SetupCase{"the maximum length is kept as typed", "a\nb\nabc\nd:\\x\\\n", {"A", "B", "D:\\X\\", "abc"}},
        SetupCase{"a 40-character work directory gets no backslash",
                  "a\nb\n1\n" + std::string(45, 'w') + "\n",
                  {"A", "B", std::string(40, 'W'), "1"}},
        SetupCase{"a 39-character work directory gets its backslash",
                  "a\nb\n1\n" + std::string(39, 'w') + "\n",
                  {"A", "B", std::string(39, 'W') + "\\", "1"}}),
    NameByWhat());

// The host, or a script, starts KAMBU without a SysOp at the terminal: the set-up gets no
// answers, and the run ends without a change. The incoming file waits for the next run.
TEST(SetupWithoutAnswers, WritesNothingChangesNothingAndSaysWhy) {
  const std::vector<std::string> inputs = {"", "q1xyz\n", "q1xyz\nq6uvw\n3600\n"};
  const std::vector<std::vector<std::string>> commandLines = {{}, {"EXTRACT", "C:\\IN.TXT"}, {"REQ.TXT"}};
  for (const Release* release : {&kKambu27, &kKambu17a}) {
    for (const std::vector<std::string>& args : commandLines) {
      for (const std::string& input : inputs) {
        SCOPED_TRACE(release->program + " " + (args.empty() ? "" : args[0]) + " with " +
                     std::to_string(e2e::TextLines(input).size()) + " answers");
        KambuStation station('C', "", *release);
        const std::string incoming = "#1\r\nSP Q1XYZ < Q6UVW\r\nTITLE\r\nline\r\n/EX\r\n";
        station.Write("IN.TXT", incoming);
        station.Write("REQ.TXT", "SP KAMBU < Q1XYZ\r\nFOO.ZIP\r\nKAMBU TO SP ALL\r\n");
        e2e::RunResult r = station.Kambu(args, input);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "KAMBU.CFG is missing; run kambu once at a terminal to answer its questions\r\n");
        EXPECT_EQ(r.out.substr(r.out.size() < 2 ? 0 : r.out.size() - 2), "\r\n") << r.out;
        EXPECT_EQ(station.List(), (std::vector<std::string>{"IN.TXT", "REQ.TXT"}));
        EXPECT_EQ(station.Read("IN.TXT"), incoming);
      }
    }
  }
}

// No input is supplied and the set-up screen is not expected, so an existing configuration must
// suppress the questions. The "abc" length has to be shown unchanged.
TEST_F(StartupTest, HelpShowsTheStoredSettings) {
  settings = {"Q1XYZ", "Q6UVW", "C:\\SEND\\", "abc"};
  WriteConfig();
  e2e::RunResult r = Kambu({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, HelpScreen(Banner(), settings));
}

// Here the file has 64 + 14 = 78 bytes. Extra bytes are accepted, whereas a record one byte short
// ends the run, as BrokenDriveTest shows.
TEST_F(StartupTest, OnlyTheFirst64BytesOfALongerConfigCount) {
  WriteConfig();
  drive.Write("KAMBU.CFG", ConfigBytes(settings) + "trailing bytes");
  e2e::RunResult r = Kambu({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, HelpScreen(Banner(), settings));
}

struct BrokenDriveCase {
  const char* what;
  std::vector<std::string> dirs;             // made first
  std::map<std::string, std::string> files;  // then these, by path below the drive
  bool setUp;                                // the set-up questions come before the error
  // The same number as in the text of err.
  int exitCode;
  std::string err;
};

void PrintTo(const BrokenDriveCase& c, std::ostream* os) { *os << c.what; }

class BrokenDriveTest : public KambuTest, public ::testing::WithParamInterface<BrokenDriveCase> {};

TEST_P(BrokenDriveTest, EndsWithARunTimeErrorBeforeTheRequest) {
  const BrokenDriveCase& c = GetParam();
  for (const std::string& dir : c.dirs) drive.MakeDirs({dir});
  for (const auto& [path, bytes] : c.files) drive.Write(path, bytes);
  WriteRequest("REQ.TXT", {"SP KAMBU < Q9ABC", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu({"REQ.TXT"}, c.setUp ? "q1xyz\nq6uvw\n3600\nc:\\send\n" : "");
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, c.setUp ? SetupScreen(Banner()) : "");
  EXPECT_FALSE(drive.Has("BRAVLIN.IN"));
}

// A complete 64-byte record that lets a case get past reading the configuration and fail on a
// directory instead.
const std::string kConfig = ConfigBytes(Settings{});

INSTANTIATE_TEST_SUITE_P(Drives, BrokenDriveTest,
                         ::testing::Values(BrokenDriveCase{"a short KAMBU.CFG",
                                                           {},
                                                           {{"KAMBU.CFG", kConfig.substr(0, 63)}},
                                                           false,
                                                           38,
                                                           "Runtime error 38: reached end of file: C:\\KAMBU.CFG\r\n"},
                                           BrokenDriveCase{"a file where the manager directory belongs",
                                                           {},
                                                           {{"KAMBU.CFG", kConfig}, {"KAMBU", ""}},
                                                           false,
                                                           5,
                                                           "Runtime error 5: access denied: C:\\KAMBU\r\n"},
                                           BrokenDriveCase{"a file where the temporary directory belongs",
                                                           {"KAMBU"},
                                                           {{"KAMBU.CFG", kConfig}, {"KAMBU/7PTEMP", ""}},
                                                           false,
                                                           5,
                                                           "Runtime error 5: access denied: C:\\KAMBU\\7PTEMP\r\n"},
                                           BrokenDriveCase{"a directory named KAMBU.CFG",
                                                           {"KAMBU.CFG"},
                                                           {},
                                                           true,
                                                           5,
                                                           "Runtime error 5: access denied: C:\\KAMBU.CFG\r\n"}),
                         NameByWhat());

// The tree belongs at the drive's root even when the run starts in BBS. 7PTEMP already exists and
// must keep LEFT.OVR, while CONVERT is missing and must appear empty.
TEST_F(StartupTest, OnlyMissingDirectoriesAreCreatedAndTheRunEndsInTheStartDirectory) {
  WriteConfig();
  drive.Write("KAMBU/OLD.P01", "old part");
  drive.Write("KAMBU/7PTEMP/LEFT.OVR", "left over");
  drive.MakeDirs({"BBS"});
  drive.Write("BBS/KAMBU.CFG", ConfigBytes(settings));
  drive.Write("BBS/REQ.TXT", e2e::CrLf({"SP KAMBU < Q9ABC", "X.ZIP", "KAMBU TO SP ALL"}));
  // Run is called directly because Kambu() would start the program in the station's own start
  // directory, not in BBS.
  e2e::RunResult r = drive.Run(drive.release().program, {.args = {"REQ.TXT"}, .dir = "BBS"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(drive.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT", "OLD.P01"}));
  EXPECT_TRUE(drive.List("KAMBU/CONVERT").empty());
  EXPECT_EQ(drive.List("KAMBU/7PTEMP"), (std::vector<std::string>{"LEFT.OVR"}));
  // The refusal lands in the start directory's import file.
  EXPECT_TRUE(drive.Has("BBS/BRAVLIN.IN"));
  // A file at the root would mean that the run had not returned to BBS before writing its answer.
  EXPECT_FALSE(drive.Has("BRAVLIN.IN"));
}

// The reverse of the case above: CONVERT exists with a file in it and only 7PTEMP has to be made.
TEST_F(StartupTest, AnExistingConvertDirectoryIsLeftAndTheTemporaryOneGoesBesideIt) {
  WriteConfig();
  drive.Write("KAMBU/CONVERT/DONE.ZIP", "decoded");
  e2e::RunResult r = Kambu({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(drive.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_EQ(drive.List("KAMBU/CONVERT"), (std::vector<std::string>{"DONE.ZIP"}));
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KAMBU", "KAMBU.CFG"}));
}

// A named but missing request file is not treated as a run without arguments: no help screen
// appears and the exit code stays 0.
TEST_F(StartupTest, ARequestFileThatCannotBeOpenedEndsQuietly) {
  WriteConfig();
  e2e::RunResult r = Kambu({"NOSUCH.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(drive.Has("BRAVLIN.IN"));
}

// Set-up and the request are handled in one run. The configuration keeps 7 characters, "Q1XYZAB",
// but the sender is read with up to 10, so "Q1XYZABCD" does not equal the stored call and gets the
// refusal. The reply is still addressed to the full sender.
TEST_F(StartupTest, ANineCharacterCallTypedAtSetUpRefusesThatCall) {
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZABCD", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu({"REQ.TXT"}, "q1xyzabcd\nq6uvw\n500\nc:\\send\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, SetupScreen(Banner()));
  EXPECT_EQ(ImportFile(), e2e::CrLf({"#", "SP Q1XYZABCD < KAMBU", "KAMBU error...", Banner(), "",
                                     "This server can only be used by the SysOp !", "/EX"}));
}

// KAMBU 1.7a: its own screens, no directory tree at start-up, and the same KAMBU.CFG.
std::string SetupScreen17a() {
  // This banner starts in the first column, while the help screen of the same release indents it
  // by two blanks.
  return "\r\n7Plus manager for BRAVLIN  Q9HLP and the BRAVLIN helpers (v 1.7a)\r\n\r\n"
         "Your CALL ........... (Q1XYZ) : Your Home-BBS ......  (Q6RST) : Max length of 7+ files (3600) : "
         "Work directory (where you put the binary files to send)\r\n(C:\\BRAVLIN\\7PLSEND\\) ....... : ";
}

// The labels are compared byte for byte with the program's output, so their spacing and spelling
// must not be aligned with the 2.7 screen.
std::string HelpScreen17a(const Settings& s) {
  return e2e::CrLf({"", "  7Plus manager for BRAVLIN  Q9HLP and the BRAVLIN helpers (v 1.7a)", "",
                    "  Please read the doc file", "", "Your CALL ........... : " + s.call,
                    "Your Home-BBS ....... : " + s.homeBbs, "Max legth of 7+ files : " + s.maxLength,
                    "Work directory .......: " + s.workDir, "",
                    "                            73 de Q9HLP and the BRAVLIN helpers"});
}

// Passing the release to the fixture makes Kambu() start the 1.7a program, while the rest of the
// fixture is shared.
class Startup17aTest : public KambuTest {
 protected:
  Startup17aTest() : KambuTest(kKambu17a) {}
};

TEST_F(Startup17aTest, FirstRunAsksTheSettingsShowsHelpAndMakesNoDirectories) {
  e2e::RunResult r = Kambu({}, "q1xyzabcd\nq6rst\n3600\nc:\\bbs\\send\n");
  EXPECT_EQ(r.exitCode, 0);
  Settings stored{"Q1XYZAB", "Q6RST", "C:\\BBS\\SEND\\", "3600"};
  EXPECT_EQ(r.out, SetupScreen17a() + HelpScreen17a(stored));
  EXPECT_EQ(drive.Read("KAMBU.CFG"), std::string("\x07Q1XYZAB\x05Q6RST\0\0\x0C"
                                                 "C:\\BBS\\SEND\\",
                                                 29) +
                                         std::string(28, '\0') +
                                         std::string("\x04"
                                                     "3600\0\0",
                                                     7));
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KAMBU.CFG"}));
  EXPECT_EQ(r.err, "");
}

TEST_F(Startup17aTest, EachReleaseReadsTheOthersConfig) {
  Settings stored{"Q1A", "BBSA", "C:\\SEND\\", "3000"};
  EXPECT_EQ(Kambu({}, "q1a\nbbsa\n3000\nc:\\send\n").exitCode, 0);
  e2e::RunResult help27 = drive.Run("kambu", {.args = {}});
  EXPECT_EQ(help27.out, HelpScreen(kKambu27.banner, stored));
  e2e::RunResult help17a = Kambu({});
  EXPECT_EQ(help17a.out, HelpScreen17a(stored));

  // A second, empty drive tests the opposite direction: 2.7 has to write its own file there, which
  // must match byte for byte and be readable by 1.7a.
  e2e::Station other('D');
  other.Run("kambu", {.input = "q1a\nbbsa\n3000\nc:\\send\n"});
  EXPECT_EQ(other.Read("KAMBU.CFG"), drive.Read("KAMBU.CFG"));
  EXPECT_EQ(other.Run("kambu17a", {}).out, HelpScreen17a(stored));
}

}  // namespace
}  // namespace kambu_test
