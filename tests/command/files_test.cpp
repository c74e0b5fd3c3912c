// CD, TYPE, COPY, ECHO, CLS, VOL and MEM, with the files they leave compared byte for byte.
#include <sys/resource.h>

#include <csignal>

#include "tests/command/command_fixture.h"
#include "tests/support/e2e.h"

namespace command_test {
namespace {

using e2e::CrLf;

class Files : public CommandProcessor {
 protected:
  void SetUp() override {
    File("A.TXT", "alpha\r\n");
    File("B.TXT", "beta\r\n", "2025-03-04T05:06:00");
    File("EOF.TXT", "before\r\n\x1A"
                    "after\r\n");
    Folder("SUB/DEEP");
    // The probe starts COMMAND.COM from drive Y: (the built programs).
    c.Map('Y', e2e::BinDir());
    c.SetEnv("DOS_COMSPEC", "Y:\\COMMAND.COM");
  }

  // What the probe shows after COMMAND.COM ran line for it.
  std::string Shell(const std::string& line, const std::string& dir = "") {
    // The line goes as one argument, unlike in Run, which splits at blanks.
    std::vector<std::string> args{"SHELL"};
    args.push_back(line);
    e2e::RunResult result = c.Run(ProbePath(), {.args = args, .dir = dir});
    // This is the probe's own exit code; that of COMMAND.COM is part of the text returned.
    EXPECT_EQ(result.exitCode, 0) << line;
    return result.out;
  }
};

TEST_F(Files, CdShowsTheCurrentDirectory) {
  EXPECT_EQ(Out("CD"), CrLf({"C:\\"}));
  EXPECT_EQ(Out("cd", 0, "SUB/DEEP"), CrLf({"C:\\SUB\\DEEP"}));
  EXPECT_EQ(Out("CHDIR", 0, "SUB"), CrLf({"C:\\SUB"}));
  EXPECT_EQ(Out("CD C:", 0, "SUB"), CrLf({"C:\\SUB"}));
}

TEST_F(Files, CdThroughTheCommandProcessorMovesItsCaller) {
  struct Case {
    std::string line, dir, shown;
  };
  const std::vector<Case> cases = {
      {"CD SUB", "", ""},
      {"cd sub\\deep", "", ""},
      {"CD..", "SUB/DEEP", ""},
      {"CD ..", "SUB/DEEP", ""},
      {"CD\\", "SUB/DEEP", ""},
      {"CD \\SUB", "SUB/DEEP", ""},
      {"CD..\\..", "SUB/DEEP", ""},
      {"CHDIR C:\\SUB\\DEEP", "", ""},
      {"CD .", "SUB", ""},
      {"CD NOSUCH", "SUB", "Invalid directory"},
      {"CD A.TXT", "", "Invalid directory"},
      {"CD Q:\\", "SUB", "Invalid drive specification"},
      {"CD SUB DEEP", "", "Too many parameters - DEEP"},
  };
  const std::vector<std::string> after = {"C:\\SUB", "C:\\SUB\\DEEP", "C:\\SUB",       "C:\\SUB", "C:\\",
                                          "C:\\SUB", "C:\\",          "C:\\SUB\\DEEP", "C:\\SUB", "C:\\SUB",
                                          "C:\\",    "C:\\SUB",       "C:\\"};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string shown = c.shown.empty() ? "" : CrLf({c.shown});
    int exitCode = c.shown.empty() ? 0 : 1;
    EXPECT_EQ(Shell(c.line, c.dir), shown + CrLf({"start 0 exit " + std::to_string(exitCode), "now in " + after[i]}))
        << c.line;
  }
}

TEST_F(Files, CdOfAnotherDrive) {
  e2e::Station d('D');
  d.MakeDirs({"WORK"});
  c.Map(d);
  // CD does not change the current drive: the caller stays on C:, though the command succeeds.
  EXPECT_EQ(Shell("CD D:\\WORK"), CrLf({"start 0 exit 0", "now in C:\\"}));
  EXPECT_EQ(Out("CD D:"), CrLf({"D:\\"}));
  EXPECT_EQ(Out("CD Q:", 1), CrLf({"Invalid drive specification"}));
}

TEST_F(Files, TypeShowsATextUpToItsEndOfFileMark) {
  EXPECT_EQ(Out("TYPE A.TXT"), "alpha\r\n");
  EXPECT_EQ(Out("type ..\\EOF.TXT", 0, "SUB"), "before\r\n");
  EXPECT_EQ(Out("TYPE NOSUCH.TXT", 1), CrLf({"File not found - NOSUCH.TXT"}));
  EXPECT_EQ(Out("TYPE NOSUCH\\A.TXT", 1), CrLf({"Path not found"}));
  EXPECT_EQ(Out("TYPE SUB", 1), CrLf({"Access denied"}));
  EXPECT_EQ(Out("TYPE", 1), CrLf({"Required parameter missing"}));
  EXPECT_EQ(Out("TYPE A.TXT B.TXT", 1), CrLf({"Too many parameters - B.TXT"}));
  EXPECT_EQ(Out("TYPE A.TXT /X", 1), CrLf({"Invalid switch - /X"}));
}

TEST_F(Files, CopyOneFileKeepsItsTimeStamp) {
  EXPECT_EQ(Out("COPY B.TXT C.TXT"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("C.TXT"), "beta\r\n");
  EXPECT_EQ(Out("DIR /B C.TXT"), CrLf({"C.TXT"}));
  std::string listing = Out("DIR C.TXT");
  // Searched for rather than compared whole, as the listing also holds the free space of the host.
  // The stamp is the one SetUp gave B.TXT.
  EXPECT_NE(listing.find("C        TXT             6 03-04-25   5:06a\r\n"), std::string::npos) << listing;
  // Into a directory, and into the current directory.
  EXPECT_EQ(Out("COPY A.TXT SUB"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("SUB/A.TXT"), "alpha\r\n");
  EXPECT_EQ(Out("COPY ..\\..\\B.TXT", 0, "SUB/DEEP"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("SUB/DEEP/B.TXT"), "beta\r\n");
  // Onto the null device: nothing is kept.
  EXPECT_EQ(Out("COPY A.TXT NUL"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(Out("COPY A.TXT+B.TXT SUB\\nul"), CrLf({"A.TXT", "B.TXT", "        1 file(s) copied"}));
  EXPECT_FALSE(c.Has("NUL"));
  EXPECT_FALSE(c.Has("SUB/nul"));
  // Over a file that is there.
  EXPECT_EQ(Out("COPY A.TXT C.TXT"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("C.TXT"), "alpha\r\n");
}

TEST_F(Files, CopyJoinsSourcesAsTextUnlessTold) {
  EXPECT_EQ(Out("COPY A.TXT+B.TXT AB.TXT"), CrLf({"A.TXT", "B.TXT", "        1 file(s) copied"}));
  EXPECT_EQ(c.Read("AB.TXT"), "alpha\r\nbeta\r\n\x1A");
  std::string listing = Out("DIR AB.TXT");
  EXPECT_NE(listing.find("AB       TXT            14 01-02-26   3:04a\r\n"), std::string::npos) << listing;
  EXPECT_EQ(Out("COPY EOF.TXT + A.TXT X.TXT"), CrLf({"EOF.TXT", "A.TXT", "        1 file(s) copied"}));
  EXPECT_EQ(c.Read("X.TXT"), "before\r\nalpha\r\n\x1A");
  EXPECT_EQ(Out("COPY /B EOF.TXT+A.TXT Y.TXT"), CrLf({"EOF.TXT", "A.TXT", "        1 file(s) copied"}));
  EXPECT_EQ(c.Read("Y.TXT"), "before\r\n\x1A"
                             "after\r\nalpha\r\n");
}

TEST_F(Files, CopyAsTextStopsAtTheEndOfFileMark) {
  EXPECT_EQ(Out("COPY /A EOF.TXT T.TXT"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("T.TXT"), "before\r\n\x1A");
  EXPECT_EQ(Out("COPY EOF.TXT/A U.TXT/B"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("U.TXT"), "before\r\n");
  EXPECT_EQ(Out("COPY EOF.TXT V.TXT"), CrLf({"        1 file(s) copied"}));
  EXPECT_EQ(c.Read("V.TXT"), "before\r\n\x1A"
                             "after\r\n");
}

TEST_F(Files, CopyWithWildcards) {
  EXPECT_EQ(Out("COPY *.TXT SUB"), CrLf({"A.TXT", "B.TXT", "EOF.TXT", "        3 file(s) copied"}));
  EXPECT_EQ(c.List("SUB"), (std::vector<std::string>{"A.TXT", "B.TXT", "DEEP", "EOF.TXT"}));
  // The ? stands for one character, so EOF.TXT is passed over; the * of the target takes the name
  // of the source, A.TXT giving A.BAK.
  EXPECT_EQ(Out("COPY SUB\\?.TXT SUB\\DEEP\\*.BAK"), CrLf({"SUB\\A.TXT", "SUB\\B.TXT", "        2 file(s) copied"}));
  EXPECT_EQ(c.List("SUB/DEEP"), (std::vector<std::string>{"A.BAK", "B.BAK"}));
  EXPECT_EQ(c.Read("SUB/DEEP/B.BAK"), "beta\r\n");
  EXPECT_EQ(Out("COPY ?.TXT ALL.TXT"), CrLf({"A.TXT", "B.TXT", "        1 file(s) copied"}));
  EXPECT_EQ(c.Read("ALL.TXT"), "alpha\r\nbeta\r\n\x1A");
  EXPECT_EQ(Out("COPY *.XYZ SUB", 1), CrLf({"File not found - *.XYZ", "        0 file(s) copied"}));
}

// The same file is recognised in another case, with no target (the current directory is meant) and
// through a folder as target.
TEST_F(Files, CopyOntoItself) {
  const std::string refused = CrLf({"File cannot be copied onto itself", "        0 file(s) copied"});
  EXPECT_EQ(Out("COPY A.TXT A.TXT", 1), refused);
  EXPECT_EQ(Out("COPY a.txt A.TXT", 1), refused);
  EXPECT_EQ(Out("COPY A.TXT", 1), refused);
  EXPECT_EQ(Out("COPY ..\\A.TXT ..", 1, "SUB"), refused);
  EXPECT_EQ(Out("COPY *.TXT", 1), CrLf({"File cannot be copied onto itself", "        0 file(s) copied"}));
  // Onto a later source: refused, the file stays as it was.
  EXPECT_EQ(Out("COPY B.TXT+A.TXT A.TXT", 1), refused);
  // Writing the target first would have destroyed A.TXT before its turn to be read.
  EXPECT_EQ(c.Read("A.TXT"), "alpha\r\n");
  // Onto the first source: the others are appended.
  EXPECT_EQ(Out("COPY A.TXT+B.TXT A.TXT"), CrLf({"A.TXT", "B.TXT", "        1 file(s) copied"}));
  EXPECT_EQ(c.Read("A.TXT"), "alpha\r\nbeta\r\n\x1A");
  EXPECT_EQ(c.List(""), (std::vector<std::string>{"A.TXT", "B.TXT", "EOF.TXT", "SUB"}));
}

TEST_F(Files, CopyFailuresLeaveTargetsAsTheyWere) {
  EXPECT_EQ(Out("COPY NOSUCH.TXT C.TXT", 1), CrLf({"File not found - NOSUCH.TXT", "        0 file(s) copied"}));
  // A.TXT is there, but one missing source fails the whole join and no partial C.TXT remains.
  EXPECT_EQ(Out("COPY A.TXT+NOSUCH.TXT C.TXT", 1), CrLf({"File not found - NOSUCH.TXT", "        0 file(s) copied"}));
  EXPECT_FALSE(c.Has("C.TXT"));
  EXPECT_EQ(Out("COPY A.TXT NOSUCH\\C.TXT", 1), CrLf({"Path not found", "        0 file(s) copied"}));
  c.MakeReadOnly("B.TXT");
  EXPECT_EQ(Out("COPY A.TXT B.TXT", 1), CrLf({"Access denied", "        0 file(s) copied"}));
  EXPECT_EQ(c.Read("B.TXT"), "beta\r\n");
  EXPECT_EQ(Out("COPY Q:\\A.TXT", 1), CrLf({"Invalid drive specification", "        0 file(s) copied"}));
  // Errors in the line itself are reported without the count line, unlike failures of the copying.
  EXPECT_EQ(Out("COPY", 1), CrLf({"Required parameter missing"}));
  EXPECT_EQ(Out("COPY A.TXT B.TXT C.TXT", 1), CrLf({"Too many parameters - C.TXT"}));
  EXPECT_EQ(Out("COPY /V A.TXT C.TXT", 1), CrLf({"Invalid switch - /V"}));
  EXPECT_EQ(c.List(""), (std::vector<std::string>{"A.TXT", "B.TXT", "EOF.TXT", "SUB"}));
}

TEST_F(Files, CopyThatRunsOutOfSpaceRemovesWhatItWrote) {
  // Files may not grow beyond 4 KiB, as on a full disk; the limit is a failed write, no kill.
  File("BIG.DAT", std::string(100000, 'x'));
  // Crossing the limit raises this signal, which kills by default. Ignored, it lets the write fail
  // instead, and a started program inherits that setting.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit limit = before;
  // Just the soft limit is lowered; the hard one stays, so the old value can be put back without
  // privileges. BIG.DAT had to be written before this.
  limit.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Run and not Out: the checks wait until the limit is lifted, as it holds for this test process
  // too.
  e2e::RunResult result = Run("COPY BIG.DAT COPY.DAT");
  ::setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(result.out, CrLf({"Insufficient disk space", "        0 file(s) copied"}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(c.List(""), (std::vector<std::string>{"A.TXT", "B.TXT", "BIG.DAT", "EOF.TXT", "SUB"}));
}

TEST_F(Files, EchoWritesItsTextAsTyped) {
  EXPECT_EQ(Out("ECHO"), CrLf({"ECHO is on"}));
  // The double blank is lost in Run, which splits the line, not in ECHO.
  EXPECT_EQ(Out("ECHO Hello,  world; x=1"), CrLf({"Hello, world; x=1"}));
  EXPECT_EQ(Out("ECHO."), CrLf({""}));
  EXPECT_EQ(Out("ECHO /W"), CrLf({"/W"}));
  EXPECT_EQ(Out("ECHO OFF"), "");
  EXPECT_EQ(Out("echo on"), "");
  // Nothing is expanded or run: a file X would mean that the text had reached a host shell.
  EXPECT_EQ(Out("ECHO a && ECHO b ; $(touch X) `id` %PATH%"), CrLf({"a && ECHO b ; $(touch X) `id` %PATH%"}));
  EXPECT_FALSE(c.Has("X"));
}

TEST_F(Files, ClsVolAndMem) {
  // The ANSI sequences that clear the screen and move the cursor home, with no line end after
  // them.
  EXPECT_EQ(Out("CLS"), "\x1B[2J\x1B[H");
  EXPECT_EQ(Out("VOL"), CrLf({"", " Volume in drive C has no label"}));
  e2e::Station d('D');
  c.Map(d);
  EXPECT_EQ(Out("VOL D:"), CrLf({"", " Volume in drive D has no label"}));
  EXPECT_EQ(Out("VOL Q:", 1), CrLf({"Invalid drive specification"}));
  // The figures are fixed and add up: 640 + 0 + 384 + 3,072 = 4,096 in total, 1,652 used and 2,444
  // free; and 588K is 588 * 1024 = 602,112 bytes.
  EXPECT_EQ(Out("MEM"), CrLf({
                            "",
                            "Memory Type        Total  =   Used  +   Free",
                            "----------------  -------   -------   -------",
                            "Conventional         640K       52K      588K",
                            "Upper                  0K        0K        0K",
                            "Reserved             384K      384K        0K",
                            "Extended (XMS)     3,072K    1,216K    1,856K",
                            "----------------  -------   -------   -------",
                            "Total memory       4,096K    1,652K    2,444K",
                            "",
                            "Total under 1 MB     640K       52K      588K",
                            "",
                            "Largest executable program size       588K (602,112 bytes)",
                            "Largest free upper memory block         0K       (0 bytes)",
                            "DOS is resident in the high memory area.",
                        }));
  EXPECT_EQ(Out("MEM /C", 1), CrLf({"Invalid switch - /C"}));
}

}  // namespace
}  // namespace command_test
