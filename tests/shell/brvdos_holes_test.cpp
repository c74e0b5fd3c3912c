// BRVDOS with COMMAND.COM, 7PLUS.EXE and a permitted program that opens its words through the
// host, against the holes that what BRVDOS starts could open: a decode whose header names a
// link to the host configuration, links that the layer hides, words glued to options, input
// that a command would read, and names and lines handed back to the host. Nothing outside the
// user tree changes or shows, and every run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/text.h"
#include "platform/dos/program.h"
#include "tests/shell/brvdos_fixture.h"

namespace {

using shelltest::kUserPrompt;
using shelltest::kUserState;

const char* const kTarget = "ERROR: Not authorized to target directory.\r\n";

class Holes : public shelltest::ShellStation {
 protected:
  void SetUp() override {
    // PROBE opens its words through the host; 7PLUS is permitted too.
    InstallProbe();
    c.Write("BRAVLIN/7PLUS.DOS", "");
    ASSERT_EQ(Open().exitCode, 1);
  }
};

// A set uploaded into the tree whose header names CFG.TXT, a link there to BRAVLIN.CFG: the
// decode replaces the link with the decoded file, and the configuration stays as it was.
TEST_F(Holes, ADecodeNeverWritesThroughALinkInTheTree) {
  const std::string config = c.Read("BRAVLIN/BRAVLIN.CFG");
  c.Write("SEND/CFG.TXT", e2e::CrLf({"USERDIR C:\\"}));
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"C:\\SEND\\CFG.TXT", "-sb", "3600"}, .dir = "SEND/OUT"}).exitCode, 0);
  std::filesystem::copy_file(c.Host("SEND/OUT/CFG.7PL"), c.Host("BRAVLIN/USERS/CFG.7PL"));
  std::filesystem::create_symlink(c.Host("BRAVLIN/BRAVLIN.CFG"), c.Host("BRAVLIN/USERS/CFG.TXT"));
  std::map<std::string, std::string> before = Outside();
  e2e::RunResult r = Line("7PLUS CFG -y");
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(c.Read("BRAVLIN/BRAVLIN.CFG"), config);
  EXPECT_EQ(Outside(), before);
  EXPECT_FALSE(std::filesystem::is_symlink(c.Host("BRAVLIN/USERS/CFG.TXT")));
  EXPECT_EQ(c.Read("BRAVLIN/USERS/CFG.TXT"), e2e::CrLf({"USERDIR C:\\"}));
}

// OUTLINK leads to a file of drive D: and DANGLING to a name not there yet: the layer hides
// both, and a program that opens them through the host would leave the tree. FILE.LNK is a
// link to a file of the drive outside the tree, glued to an option.
TEST_F(Holes, HiddenLinksAndWordsGluedToOptionsAreOutside) {
  std::map<std::string, std::string> before = Outside();
  for (const char* line : {"PROBE OUTLINK", "PROBE DANGLING", "PROBE -oDANGLING", "PROBE -o=DANGLING",
                           "PROBE /oDANGLING", "PROBE -oFILE.LNK", "PROBE -o=FILE.LNK", "PROBE -rFILE.LNK",
                           "PROBE --out=FILE.LNK", "PROBE -o\\BRAVLIN\\X.TXT", "PROBE -oLINK\\X.TXT", "probe -ooutlink",
                           "PROBE outlink", "TYPE OUTLINK", "COPY A.TXT DANGLING", "YGET OUTLINK", "YPUT dangling"}) {
    SCOPED_TRACE(line);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, kTarget + std::string(kUserPrompt));
  }
  EXPECT_EQ(Outside(), before);
  EXPECT_FALSE(d.Has("NEW.TXT"));
  // Inside the tree the program does its work.
  EXPECT_EQ(Line("PROBE -oNEW.TXT").out, "wrote NEW.TXT\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(c.Read("BRAVLIN/USERS/NEW.TXT"), "probe");
  EXPECT_EQ(Line("PROBE -vA.TXT A.TXT").out,
            "-vA.TXT: No such file or directory\r\nalpha\r\n" + std::string(kUserPrompt));
}

// Host names that are no DOS names are seen and used under their 8.3 aliases; an alias never
// leads out of the tree, a link leading out of the drive gets none that shows, and no alias
// is a marker file.
TEST_F(Holes, AliasesAreSeenAndUsedAndNoneLeadsOut) {
  c.Write("BRAVLIN/USERS/my file.txt", "mine\r\n");
  std::filesystem::create_symlink(c.Host("BRAVLIN/SECRET.TXT"), c.Host("BRAVLIN/USERS/outside file.txt"));
  std::filesystem::create_symlink(d.Host("FILE"), c.Host("BRAVLIN/USERS/outside drive.txt"));
  c.Write("BRAVLIN/evil.dosx", "");
  std::filesystem::copy_file(c.Host("TOOLS/PROBE.EXE"), c.Host("TOOLS/EVIL~1.EXE"));
  std::map<std::string, std::string> before = Outside();
  // In name order "outside drive.txt" takes OUTSID~1.TXT, which shows nowhere.
  e2e::RunResult r = Line("DIR /B");
  EXPECT_TRUE(base::Contains(r.out, "MYFILE~1.TXT\r\n")) << r.out;
  EXPECT_TRUE(base::Contains(r.out, "OUTSID~2.TXT\r\n")) << r.out;
  EXPECT_FALSE(base::Contains(r.out, "OUTSID~1.TXT")) << r.out;
  EXPECT_EQ(Line("TYPE MYFILE~1.TXT").out, "mine\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(Line("COPY myfile~1.txt MINE.TXT").out, "        1 file(s) copied\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(c.Read("BRAVLIN/USERS/MINE.TXT"), "mine\r\n");
  for (const char* line : {"TYPE OUTSID~2.TXT", "COPY OUTSID~2.TXT X.TXT", "TYPE OUTSID~1.TXT", "PROBE OUTSID~1.TXT",
                           "PROBE -oOUTSID~2.TXT", "FIND \"S\" OUTSID~2.TXT", "COPY A.TXT OUTSID~2.TXT",
                           "COPY A.TXT OUTSID~1.TXT", "YGET OUTSID~1.TXT"}) {
    SCOPED_TRACE(line);
    e2e::RunResult refused = Line(line);
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_EQ(refused.out, kTarget + std::string(kUserPrompt));
  }
  EXPECT_EQ(Line("EVIL~1").out, "ERROR: Invalid command or program name.\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(Outside(), before);
}

// COMP asks for the names it was not given, FIND reads its input without a file name: both
// read the null device, never the words that follow, nor an input that stays open.
TEST_F(Holes, CommandsReadNothingAndEnd) {
  const std::string typed = "Z.BIN\r\n..\\SECRET.TXT\r\nN\r\nTOP\r\n";
  for (const char* line : {"COMP", "COMP A.TXT", "FIND \"TOP\"", "PROBE -stdin"}) {
    SCOPED_TRACE(line);
    std::vector<std::string> words;
    dos::SplitAtBlanks(line, words);
    std::vector<std::string> args{"Q1ABC", "1"};
    args.insert(args.end(), words.begin(), words.end());
    e2e::RunResult r =
        c.Run("brvdos", {.args = args, .dir = "BRAVLIN", .input = typed, .seconds = 10, .inputStaysOpen = true});
    EXPECT_FALSE(r.killed);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_FALSE(base::Contains(r.out, "TOP-SECRET")) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(kUserPrompt).size()), kUserPrompt);
  }
  e2e::RunResult probe = c.Run(
      "brvdos", {.args = {"Q1ABC", "1", "PROBE", "-stdin"}, .dir = "BRAVLIN", .input = typed, .inputStaysOpen = true});
  EXPECT_EQ(probe.out, "read 0\r\n" + std::string(kUserPrompt));
}

TEST_F(Holes, TransfersHandBackOnePlainFileName) {
  const auto pathError = [](const char* command) {
    return std::string("ERROR: Path is not supported with ") + command + ".\r\n" + kUserPrompt;
  };
  struct Case {
    std::string line;
    std::string out;
  } cases[] = {
      {"YGET A.TXT", "YD A.TXT"},
      {"YPUT new_1.t~x", "YU new_1.t~x"},
      {"YGET README", "YD README"},
      {"YGET 12345678.ABC", "YD 12345678.ABC"},
      {"YGET A>B", pathError("YGET")},
      {"YGET $(id)", pathError("YGET")},
      {"YGET `id`", pathError("YGET")},
      {"YGET README.TXT SECRET.TXT", pathError("YGET")},
      {"YGET A,B", pathError("YGET")},
      {"YGET A;B", pathError("YGET")},
      {"YGET A+B", pathError("YGET")},
      {"YGET \"A\"", pathError("YGET")},
      {"YGET %PATH%", pathError("YGET")},
      {"YGET -rf", pathError("YGET")},
      {"YGET NAME\xE9.TXT", pathError("YGET")},
      {"YGET NAME\x7F", pathError("YGET")},
      {"YGET NUL", pathError("YGET")},
      {"YPUT con.txt", pathError("YPUT")},
      {"YGET LPT1", pathError("YGET")},
      {"YGET *.TXT", pathError("YGET")},
      {"YGET A?.TXT", pathError("YGET")},
      {"YGET NINECHARS.TXT", pathError("YGET")},
      {"YGET A.TEXT", pathError("YGET")},
      {"YGET A.B.C", pathError("YGET")},
      {"YGET A.", pathError("YGET")},
      {"YGET .A", pathError("YGET")},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.line);
    e2e::RunResult r = Line(t.line);
    EXPECT_EQ(r.exitCode, base::Contains(t.out, "ERROR") ? 4 : 3);
    EXPECT_EQ(r.out, t.out);
    EXPECT_EQ(State(), kUserState);
  }
}

TEST_F(Holes, HostWordLinesOfPlainCharactersOnly) {
  EXPECT_EQ(Line("L 10").out, "L 10");
  for (const char* line : {"L 10\xE9", "SP Q1XYZ\x7F", "R \xFF"}) {
    SCOPED_TRACE(line);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "ERROR: Invalid command or program name.\r\n" + std::string(kUserPrompt));
  }
}

}  // namespace
