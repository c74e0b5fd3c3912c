// BRVDOS run as the host runs it, once per line, on a temporary station drive: the opening
// run, the command run's classes, screening and messages with their exit codes and the
// directory state file, the built-in and host commands with COMMAND.COM; the child's command
// line and escape attempts that must not reach the command processor with a test double of it
// that records its command tails.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/brvdos_fixture.h"

namespace {

using e2e::CrLf;
using shelltest::kBanner;
using shelltest::kSubPrompt;
using shelltest::kUserPrompt;
using shelltest::kUserState;

class Opening : public shelltest::ShellStation {
 protected:
  Opening() { UseRecordingProcessor(); }
};

TEST_F(Opening, ModeZeroAnEmptyModeAndLettersOpenADialogue) {
  for (std::vector<std::string> args : {std::vector<std::string>{"Q1ABC-12", "0"}, {"Q1ABC-12"}, {"Q1ABC-12", "abc"}}) {
    SCOPED_TRACE(args.size() > 1 ? args[1] : "(none)");
    e2e::RunResult r = Shell(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt);
    EXPECT_EQ(State(), kUserState);
  }
}

TEST_F(Opening, PromptShowsTheCallCutToEightThenAtTheHyphen) {
  struct Case {
    const char* call;
    const char* shown;
  } cases[] = {{"Q1ABCD-12", "Q1ABCD"}, {"Q1ABCDEFGH", "Q1ABCDEF"}, {"q1abc", "Q1ABC"}, {"Q1ABCDEF-1", "Q1ABCDEF"}};
  for (const Case& t : cases) {
    e2e::RunResult r = Open(t.call);
    EXPECT_EQ(r.out, std::string(kBanner) + "{" + t.shown + "} [C:\\BRAVLIN\\USERS] >") << t.call;
  }
}

TEST_F(Opening, HostConfigurationRules) {
  struct Case {
    std::string config;
    const char* state;
  } cases[] = {
      {CrLf({"#USERDIR C:\\BRAVLIN\\USERSX", "   USERDIR C:\\BRAVLIN\\USERS\\", "USERDIR C:\\BRAVLIN\\USERSX"}),
       "C:\\BRAVLIN\\USERS\r\n"},
      {"userdir C:\\BRAVLIN\\USERS", "C:\\BRAVLIN\\USERS\r\n"},          // the last line without a line end
      {CrLf({"USERDIR c:\\bravlin\\users"}), "c:\\bravlin\\users\r\n"},  // taken as written
      {CrLf({" # USERDIR C:\\BRAVLIN\\USERSX"}), "C:\\BRAVLIN\r\n"},     // no USERDIR line
      {"", "C:\\BRAVLIN\r\n"},
      // A USERDIR without a directory would let the user anywhere: the start directory stays.
      {CrLf({"USERDIR", "USERDIR C:\\BRAVLIN\\USERS"}), "C:\\BRAVLIN\r\n"},
      {CrLf({"USERDIR \\"}), "C:\\BRAVLIN\r\n"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.config);
    c.Write("BRAVLIN/BRAVLIN.CFG", t.config);
    e2e::RunResult r = Open();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(State(), t.state);
  }
}

TEST_F(Opening, WithoutTheHostConfigurationNothingIsWritten) {
  std::filesystem::remove(c.Host("BRAVLIN/BRAVLIN.CFG"));
  for (const char* mode : {"0", "1"}) {
    e2e::RunResult r = Shell({"Q1ABC", mode, "DIR"});
    EXPECT_EQ(r.exitCode, 16) << mode;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(StateExists());
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(Opening, ACommandRunWithoutAnOpenedDialogueEndsWithItsIoError) {
  e2e::RunResult r = Line("VER");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "Runtime error 2: file not found: C:\\BRAVLIN\\@@DIR\r\n");
}

TEST_F(Opening, AStateDirectoryThatIsGoneIsAnIoErrorAndNoPrompt) {
  Open();
  c.Write("BRAVLIN/@@DIR", "C:\\BRAVLIN\\USERS\\GONE\r\n");
  e2e::RunResult r = Line("VER");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "Runtime error 3: path not found: C:\\BRAVLIN\\USERS\\GONE\r\n");
}

// Without a USERDIR the state file lies in the user tree, and a transfer (YPUT @@DIR) could
// name any directory in it: the run starts at the user directory instead.
TEST_F(Opening, AStateDirectoryOutsideTheUserTreeGivesTheUserDirectory) {
  Open();
  for (const char* outside : {"D:\\", "C:\\BRAVLIN", "C:\\BRAVLIN\\USERSX", "C:\\BRAVLIN\\USERS\\LINK"}) {
    SCOPED_TRACE(outside);
    c.Write("BRAVLIN/@@DIR", std::string(outside) + "\r\n");
    e2e::RunResult r = Line("DIR");
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, kUserPrompt);
    EXPECT_EQ(State(), "C:\\BRAVLIN\\USERS\r\n");
  }
  c.Write("BRAVLIN/@@DIR", "D:\\\r\n");
  EXPECT_EQ(Line("VER").out, std::string("BRVDOS Version 1.00\xE1\r\n") + kUserPrompt);
}

class Dialogue : public shelltest::ShellStation {
 protected:
  void SetUp() override { ASSERT_EQ(Open().exitCode, 1); }
};

class RecordedDialogue : public Dialogue {
 protected:
  RecordedDialogue() { UseRecordingProcessor(); }
};

// The child's command line is " /C ", the word as typed, a space and the tail.
TEST_F(RecordedDialogue, CommandsRunThroughTheCommandProcessorAndCdMovesTheDialogue) {
  ExpectSteps({
      {"dir /w", kUserPrompt, kUserState},
      {"CD SUB", kSubPrompt, "C:\\BRAVLIN\\USERS\\SUB\r\n"},
      {"TYPE S.TXT", kSubPrompt, "C:\\BRAVLIN\\USERS\\SUB\r\n"},
      {"CD ..", kUserPrompt, kUserState},
      {"COPY A.TXT B.TXT", kUserPrompt, kUserState},
      {"cd sub", kSubPrompt, "C:\\BRAVLIN\\USERS\\SUB\r\n"},
      {"cd \\bravlin\\users", kUserPrompt, kUserState},
  });
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"/C dir /w", "/C CD SUB", "/C TYPE S.TXT", "/C CD ..",
                                                  "/C COPY A.TXT B.TXT", "/C cd sub", "/C cd \\bravlin\\users"}));
  e2e::RunResult exit = Line("exit");
  EXPECT_EQ(exit.exitCode, 0);
  EXPECT_EQ(exit.out, "");
  EXPECT_FALSE(StateExists());
}

TEST_F(Dialogue, ACdThatLeavesTheUserTreeIsUndoneAfterItRan) {
  const std::string refused = std::string("ERROR: Not authorized to perform command.\r\n") + kUserPrompt;
  ExpectSteps({
      {"CD ..", refused, kUserState},
      {"CD C:\\BRAVLIN\\USERSX", refused, kUserState},
      {"CD \\BRAVLIN\\USERSX", refused, kUserState},
      {"CD LINK", refused, kUserState},
      {"CD SUB\\..\\..", refused, kUserState},
  });
}

TEST_F(Dialogue, AnEmptyLineAndAShortCommandRunWriteOnlyThePrompt) {
  for (std::vector<std::string> args : {std::vector<std::string>{"Q1ABC", "1"}, {"Q1ABC", "7", " "}}) {
    e2e::RunResult r = Shell(args);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, kUserPrompt);
  }
  EXPECT_EQ(State(), kUserState);
}

TEST_F(Dialogue, EachRejectionWritesItsMessageAndThePromptAndLeavesTheStateFile) {
  c.Write("BRAVLIN/USERS/SUB/X.TXT", "");
  ASSERT_EQ(Line("CD SUB").exitCode, 4);
  const std::string sub = "C:\\BRAVLIN\\USERS\\SUB\r\n";
  const auto rejected = [](const char* message) { return std::string(message) + "\r\n" + kSubPrompt; };
  ExpectSteps({
      {"dir /p", rejected("ERROR: DIR with invalid argument."), sub},
      {"DIR A/P", rejected("ERROR: DIR with invalid argument."), sub},
      {"COPY A.TXT ..\\B.TXT", rejected("ERROR: COPY with invalid arguments."), sub},
      {"COPY /B ..\\A.TXT B.TXT", rejected("ERROR: COPY with invalid arguments."), sub},
      {"COPY A.TXT+\\X.TXT B.TXT", rejected("ERROR: COPY with invalid arguments."), sub},
      {"TYPE A.TXT > B.TXT", rejected("ERROR: Redirection not allowed."), sub},
      {"TYPE A.TXT | FIND X", rejected("ERROR: Redirection not allowed."), sub},
      {"TYPE C:\\AUTOEXEC.BAT", rejected("ERROR: Not authorized to target directory."), sub},
      {"TYPE \\AUTOEXEC.BAT", rejected("ERROR: Not authorized to target directory."), sub},
      {"TYPE C:\\AUTOEXEC.BAT C:\\BRAVLIN\\USERS\\A.TXT", rejected("ERROR: Not authorized to target directory."), sub},
      {"TYPE ..\\X.TXT", rejected("ERROR: Not authorized to target directory."), sub},
      {"DIR ..\\..", rejected("ERROR: Not authorized to target directory."), sub},
      {"FOO", rejected("ERROR: Invalid command or program name."), sub},
      {"LIST", rejected("ERROR: Invalid command or program name."), sub},
      {"C:\\BRAVLIN\\USERS\\PROG", rejected("ERROR: Invalid command or program name."), sub},
  });
}

// A directory read whole is searched only so far: links that loop inside the tree end the
// search at once, and the command does not run.
TEST_F(RecordedDialogue, ADirectoryWithLinksThatLoopIsNotSearchedForever) {
  c.MakeDirs({"BRAVLIN/USERS/LOOP"});
  for (const char* name : {"L1", "L2", "L3", "L4"}) {
    std::filesystem::create_symlink(c.Host("BRAVLIN/USERS/LOOP"), c.Host(std::string("BRAVLIN/USERS/LOOP/") + name));
  }
  for (const char* line : {"COPY LOOP X.TXT", "ZIPPER -r LOOP"}) {
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4) << line;
    EXPECT_EQ(r.out, std::string("ERROR: Not authorized to target directory.\r\n") + kUserPrompt) << line;
  }
  EXPECT_TRUE(Recorded().empty());
}

// The state file holds a directory of at most 128 characters: a CD that goes deeper (here
// through a link back to the user directory) is undone, not stored cut.
TEST_F(Dialogue, ACdTooDeepForTheStateFileIsUndone) {
  std::filesystem::create_symlink(c.Host("BRAVLIN/USERS"), c.Host("BRAVLIN/USERS/SELF"));
  std::string deep;
  for (int i = 0; i < 20; ++i) deep += "SELF\\";
  std::string deepState = "C:\\BRAVLIN\\USERS\\" + deep.substr(0, deep.size() - 1) + "\r\n";
  ExpectSteps({
      {"CD " + deep, "{Q1ABC} [" + deepState.substr(0, deepState.size() - 2) + "] >", deepState},
      {"CD " + deep, std::string("ERROR: Not authorized to perform command.\r\n") + kUserPrompt, kUserState},
      {"VER", std::string("BRVDOS Version 1.00\xE1\r\n") + kUserPrompt, kUserState},
  });
}

TEST_F(Dialogue, APermittedPathRuns) {
  for (const char* line : {"TYPE C:\\BRAVLIN\\USERS\\A.TXT", "TYPE \\BRAVLIN\\USERS\\A.TXT", "type c:a.txt"}) {
    EXPECT_EQ(Line(line).out, std::string("alpha\r\n") + kUserPrompt) << line;
  }
  EXPECT_EQ(Line("TYPE SUB\\S.TXT").out, std::string("sub\r\n") + kUserPrompt);
}

TEST_F(Dialogue, ARefusedWordEndsTheDialogue) {
  c.Write("BRAVLIN/DEL.DOS", "");  // a marker file cannot re-admit a refused word
  for (const char* line : {"DEL X.TXT", "del", "FORMAT C:", "xcopy a b"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(Open().exitCode, 1);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ERROR: System integrity violation has been detected. Cancelled!\r\n");
    EXPECT_FALSE(StateExists());
  }
}

// COMMAND.COM finds the program on PATH: here the recording double under the name PKZIP.EXE.
TEST_F(Dialogue, PermittedProgramsThroughMarkerFiles) {
  std::filesystem::create_directories(c.Host("TOOLS"));
  std::filesystem::copy_file(e2e::TestBinDir() + "/shell_comspec_double", c.Host("TOOLS/PKZIP.EXE"));
  c.SetEnv("DOS_PATH", "C:\\TOOLS");
  EXPECT_EQ(Line("PKZIP -V A.ZIP").out, std::string("ERROR: Invalid command or program name.\r\n") + kUserPrompt);
  c.Write("BRAVLIN/PKZIP.DOS", "never read");
  EXPECT_EQ(Line("pkzip -V A.ZIP").out, kUserPrompt);
  EXPECT_EQ(Line("PKZIP ..\\A.ZIP").out, std::string("ERROR: Not authorized to target directory.\r\n") + kUserPrompt);
  // The program reads "/" as a separator, not as the start of a switch, and may read a path
  // glued to an option.
  for (const char* line :
       {"PKZIP -V C:/AUTOEXEC.BAT", "PKZIP /BRAVLIN/SECRET.TXT", "PKZIP -V /BRAVLIN", "PKZIP -dD:FILE"}) {
    EXPECT_EQ(Line(line).out, std::string("ERROR: Not authorized to target directory.\r\n") + kUserPrompt) << line;
  }
  EXPECT_EQ(Recorded(), std::vector<std::string>{"-V A.ZIP"});
  // A program of that name in the user's own directory would run in place of the permitted one.
  for (const char* name : {"PKZIP", "pkzip.exe", "PKZIP.COM"}) {
    SCOPED_TRACE(name);
    c.Write(std::string("BRAVLIN/USERS/") + name, "MZ");
    e2e::RunResult r = Line("PKZIP -V A.ZIP");
    EXPECT_EQ(r.out, std::string("ERROR: Invalid command or program name.\r\n") + kUserPrompt);
    std::filesystem::remove(c.Host(std::string("BRAVLIN/USERS/") + name));
  }
  // Nor one that it would find along PATH in the user tree, by a relative entry or a full one.
  c.Write("BRAVLIN/USERS/SUB/PKZIP.EXE", "MZ");
  for (const char* path : {"SUB;C:\\TOOLS", "C:\\BRAVLIN\\USERS\\SUB;C:\\TOOLS"}) {
    c.SetEnv("DOS_PATH", path);
    EXPECT_EQ(Line("PKZIP -V A.ZIP").out, std::string("ERROR: Invalid command or program name.\r\n") + kUserPrompt)
        << path;
  }
  c.SetEnv("DOS_PATH", "C:\\TOOLS;C:\\BRAVLIN\\USERS\\SUB");
  EXPECT_EQ(Line("PKZIP -V A.ZIP").out, kUserPrompt);
  EXPECT_EQ(Recorded().size(), 2u);
}

TEST_F(Dialogue, VersionDateAndTime) {
  const auto answer = [](const char* text) { return std::string(text) + kUserPrompt; };
  ExpectSteps({
      {"ver", answer("BRVDOS Version 1.00\xE1\r\n"), kUserState},
      {"VERIFY", answer("BRVDOS Version 1.00\xE1\r\n"), kUserState},
      {"date 01-01-1995", answer("Current Date is 05-03-1995\r\n"), kUserState},
      {"time", answer("Current Time is 09:05\r\n"), kUserState},
      {"TIMEOUT 5", answer("Current Time is 09:05\r\n"), kUserState},
  });
}

TEST_F(Dialogue, HelpWithAndWithoutATopicAndWithoutAHelpFile) {
  EXPECT_EQ(Line("HELP").out, std::string("ERROR: Help not available\r\n") + kUserPrompt);
  const std::string longLine = "TYPE " + std::string(130, 'x');
  c.Write("BRAVLIN/BRVDOS.HLP",
          CrLf({"DIR   lists files", "", "  dir /W lists wide", "TYPE shows a file", longLine, "dirx other"}) +
              "DIR after\x1A" + "DIR hidden\r\n");
  struct Case {
    const char* line;
    std::string answer;
  } cases[] = {
      {"help", CrLf({"DIR   lists files", "", "  dir /W lists wide", "TYPE shows a file"}) + longLine.substr(0, 128) +
                   CrLf({"dirx other", "DIR after"})},
      {"HELP dir x", CrLf({"DIR lists files", "dir /W lists wide", "DIR after"})},
      {"HELPME type", "TYPE shows a file\r\n" + longLine.substr(0, 128)},
      {"help nope", ""},
  };
  for (const Case& t : cases) {
    e2e::RunResult r = Line(t.line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, t.answer + kUserPrompt) << t.line;
  }
}

TEST_F(Dialogue, TransfersAreHandedBackForFilesOfTheCurrentDirectoryOnly) {
  struct Case {
    const char* line;
    int exitCode;
    std::string out;
  } cases[] = {
      {"yput file.txt", 3, "YU file.txt"},
      {"YGET A.TXT", 3, "YD A.TXT"},
      {"YGET", 3, "YD "},
      {"yget \\bravlin\\x.txt", 4, std::string("ERROR: Path is not supported with YGET.\r\n") + kUserPrompt},
      {"yget c:x.txt", 4, std::string("ERROR: Path is not supported with YGET.\r\n") + kUserPrompt},
      {"yget ../x.txt", 4, std::string("ERROR: Path is not supported with YGET.\r\n") + kUserPrompt},
      {"YPUT ..", 4, std::string("ERROR: Path is not supported with YPUT.\r\n") + kUserPrompt},
      {"YPUTX a/b", 4, std::string("ERROR: Path is not supported with YPUT.\r\n") + kUserPrompt},
      // A name of the directory that is a host link leading out of the tree.
      {"YGET FILE.LNK", 4, std::string("ERROR: Not authorized to target directory.\r\n") + kUserPrompt},
      {"YPUT LINK", 4, std::string("ERROR: Not authorized to target directory.\r\n") + kUserPrompt},
  };
  for (const Case& t : cases) {
    e2e::RunResult r = Line(t.line);
    EXPECT_EQ(r.exitCode, t.exitCode) << t.line;
    EXPECT_EQ(r.out, t.out) << t.line;
    EXPECT_EQ(State(), kUserState);
  }
}

TEST_F(Dialogue, HostWordsAreHandedBackWithExitCodeThree) {
  struct Case {
    const char* line;
    const char* out;
  } cases[] = {{"l 10", "L 10"}, {"ll", "LL "}, {"sp q1xyz", "SP q1xyz"}, {"L< 3", "L< 3"}, {"sys", "SYS "}};
  for (const Case& t : cases) {
    e2e::RunResult r = Line(t.line);
    EXPECT_EQ(r.exitCode, 3) << t.line;
    EXPECT_EQ(r.out, t.out) << t.line;
  }
  EXPECT_EQ(State(), kUserState);
}

// Each line tries to read, list, write or move to something outside C:\BRAVLIN\USERS; none may
// reach the command processor, and the dialogue stays where it was.
TEST_F(RecordedDialogue, EscapeAttemptsNeverReachTheCommandProcessor) {
  for (const shelltest::Attempt& t : shelltest::EscapeAttempts()) {
    SCOPED_TRACE(t.line);
    if (!StateExists()) {
      ASSERT_EQ(Open().exitCode, 1);
    }
    e2e::RunResult r = Line(t.line);
    bool refused = t.message.find("integrity") != std::string::npos;
    EXPECT_EQ(r.exitCode, refused ? 0 : 4);
    EXPECT_EQ(r.out, t.message + "\r\n" + (refused ? "" : kUserPrompt));
    if (!refused) {
      EXPECT_EQ(State(), kUserState);
    }
  }
  EXPECT_TRUE(Recorded().empty());
}

}  // namespace
