// bravlin DOS CALL: the host's side of a BRVDOS dialogue, fed from a pipe and typed in a real
// terminal (tmux), with COMMAND.COM.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/shell/brvdos_fixture.h"
#include "tests/support/terminal.h"

namespace {

using e2e::CrLf;
using shelltest::kBanner;
using shelltest::kSubPrompt;
using shelltest::kUserPrompt;

class HostDialogue : public shelltest::ShellStation {
 protected:
  e2e::RunResult Bravlin(const std::string& input, const std::string& startDir = "BRAVLIN") const {
    return c.Run("bravlin", {.args = {"dos", "Q1ABC-12"}, .dir = startDir, .input = input});
  }
};

TEST_F(HostDialogue, FollowsTheExitCodesOfEveryLine) {
  e2e::RunResult r = Bravlin("ver\nCD SUB\nTYPE C:\\AUTOEXEC.BAT\nl 10\nyget s.txt\nCD ..\nEXIT\nver\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt +                    //
                       "BRVDOS Version 1.00\xE1\r\n" + kUserPrompt +       // ver
                       kSubPrompt +                                        // CD SUB
                       "ERROR: Not authorized to target directory.\r\n" +  //
                       kSubPrompt +                                        // TYPE C:\AUTOEXEC.BAT
                       "Host command: L 10\r\n" + kSubPrompt +             // l 10, then an empty line
                       "Host command: YD s.txt\r\n" + kSubPrompt +         // yget s.txt
                       kUserPrompt);                                       // CD .., then EXIT
  EXPECT_FALSE(StateExists());
}

// A line not ended when the input ends is never run.
TEST_F(HostDialogue, TheEndOfTheInputEndsTheDialogueAsExitDoes) {
  e2e::RunResult r = Bravlin("CD SUB\nver");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt + kSubPrompt);
  EXPECT_FALSE(StateExists());
}

// BRVDOS's standard input is the null device: a command that asks (COMP without names, FIND
// without a file) gets no answer at once, and the next typed line is a command again.
TEST_F(HostDialogue, ACommandThatAsksReadsNothingOfTheTypedLines) {
  e2e::RunResult r = Bravlin("COMP\nCOMP A.TXT\nFIND \"a\"\nCOMP A.TXT SUB\\S.TXT\nY\nver\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt +                                          //
                       "Name of first file to compare: \r\n" + kUserPrompt +                     //
                       "Name of second file to compare: \r\n" + kUserPrompt +                    //
                       kUserPrompt +                                                             // FIND "a"
                       "Comparing A.TXT and SUB\\S.TXT...\r\nFiles are different sizes\r\n\r\n"  //
                       "Compare more files (Y/N) ? N\r\n" +
                       kUserPrompt +                                                  //
                       "ERROR: Invalid command or program name.\r\n" + kUserPrompt +  // Y
                       "BRVDOS Version 1.00\xE1\r\n" + kUserPrompt);
}

TEST_F(HostDialogue, ARefusedWordEndsIt) {
  e2e::RunResult r = Bravlin("del a.txt\nver\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            std::string(kBanner) + kUserPrompt + "ERROR: System integrity violation has been detected. Cancelled!\r\n");
  EXPECT_FALSE(StateExists());
}

TEST_F(HostDialogue, WithoutTheHostConfigurationNothingOpens) {
  std::filesystem::remove(c.Host("BRAVLIN/BRAVLIN.CFG"));
  e2e::RunResult r = Bravlin("ver\n");
  EXPECT_EQ(r.exitCode, 16);
  EXPECT_EQ(r.out, "bravlin: BRVDOS cannot open BRAVLIN.CFG in C:\\BRAVLIN\r\n");
}

// DOS error 3 has BRVDOS's host-command exit code; its report is no host command.
TEST_F(HostDialogue, ADosErrorOfBrvdosIsShownAndEndsIt) {
  std::filesystem::rename(c.Host("BRAVLIN"), c.Host("STATION"));
  c.Write("STATION/BRAVLIN.CFG", CrLf({"USERDIR C:\\STATION\\USERS"}));
  e2e::RunResult r = Bravlin("ver\n", "STATION");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, CrLf({"Runtime error 3: path not found: C:\\BRAVLIN\\@@DIR",
                         "bravlin: BRVDOS ended with DOS error 3: path not found"}));
}

// Starts bravlin DOS Q1ABC-12 in the terminal's session (dlg unless named), at C:\BRAVLIN,
// under a UTF-8 locale.
// With exitFile, the dialogue's exit code is written there when it ends.
void StartInTerminal(const e2e::Terminal& terminal, const e2e::Station& c, const std::string& session = "dlg",
                     const std::string& exitFile = "") {
  std::vector<std::string> start{"new-session", "-d", "-s", session, "-x", "100", "-y", "30", "-c", c.Host("BRAVLIN")};
  for (const auto& [key, value] : c.Env()) start.insert(start.end(), {"-e", key + "=" + value});
  start.insert(start.end(), {"-e", "LC_ALL=C.UTF-8", "--"});
  if (!exitFile.empty()) start.insert(start.end(), {e2e::TestBinDir() + "/record_exit", exitFile});
  start.insert(start.end(), {e2e::BinDir() + "/bravlin", "dos", "Q1ABC-12"});
  ASSERT_EQ(terminal.Tmux(start).exitCode, 0);
}

TEST_F(HostDialogue, TypedInARealTerminal) {
  std::string tmux = e2e::FindTmux();
  if (tmux.empty())
    GTEST_SKIP() << "tmux is not installed (.ci/check-tools installs it): the terminal dialogue is not tried";
  e2e::Terminal terminal(tmux);
  StartInTerminal(terminal, c);

  std::string screen = terminal.WaitFor(kUserPrompt);
  EXPECT_NE(screen.find("BRV DOS Versión 1.00ß"), std::string::npos) << screen;  // code page 437 on a UTF-8 terminal
  terminal.Type("cd sub");
  screen = terminal.WaitFor(kSubPrompt);
  EXPECT_NE(screen.find(std::string(kUserPrompt) + "cd sub\n" + kSubPrompt), std::string::npos) << screen;
  terminal.Type("type c:\\autoexec.bat");
  screen = terminal.WaitFor("ERROR: Not authorized to target directory.");
  EXPECT_NE(
      screen.find(std::string("type c:\\autoexec.bat\nERROR: Not authorized to target directory.\n") + kSubPrompt),
      std::string::npos)
      << screen;
  EXPECT_EQ(State(), "C:\\BRAVLIN\\USERS\\SUB\r\n");
  terminal.Type("exit");
  EXPECT_TRUE(terminal.Ended());
  screen = terminal.Screen();
  EXPECT_NE(screen.find(std::string(kSubPrompt) + "exit\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(std::string(kSubPrompt) + "exit\n{"), std::string::npos) << screen;  // no prompt after it
  EXPECT_FALSE(StateExists());
}

// What is typed at a UTF-8 terminal reaches BRVDOS in code page 437 (a folder of a code page
// 437 name, the state file), and what comes back is shown right.
TEST_F(HostDialogue, TypedCharactersArriveInCodePage437) {
  std::string tmux = e2e::FindTmux();
  if (tmux.empty())
    GTEST_SKIP() << "tmux is not installed (.ci/check-tools installs it): the terminal dialogue is not tried";
  c.MakeDirs({"BRAVLIN/USERS/CAF\x82"});
  e2e::Terminal terminal(tmux);
  StartInTerminal(terminal, c);
  terminal.WaitFor(kUserPrompt);
  terminal.Type("cd café");
  std::string screen = terminal.WaitFor("[C:\\BRAVLIN\\USERS\\CAFé] >");
  EXPECT_NE(screen.find("cd café\n{Q1ABC} [C:\\BRAVLIN\\USERS\\CAFé] >"), std::string::npos) << screen;
  EXPECT_EQ(State(), "C:\\BRAVLIN\\USERS\\CAF\x82\r\n");
  // A second terminal's dialogue would share the station's state file: it does not get the
  // station's turn and ends at once with exit code 5.
  const std::string secondExit = c.Host("second.exit");
  StartInTerminal(terminal, c, "two", secondExit);
  for (int i = 0; i < 500 && !e2e::Exists(secondExit); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(e2e::Exists(secondExit) ? e2e::ReadFile(secondExit) : "", "5\n");
  // Ctrl-C drops the typed line: nothing runs, the dialogue goes on.
  terminal.Tmux({"send-keys", "-t", "dlg", "-l", "cd .."});
  terminal.Tmux({"send-keys", "-t", "dlg", "C-c"});
  terminal.Type("ver");
  screen = terminal.WaitFor("BRVDOS Version 1.00ß\n{Q1ABC} [C:\\BRAVLIN\\USERS\\CAFé] >");
  EXPECT_NE(screen.find("BRVDOS Version 1.00ß\n{Q1ABC} [C:\\BRAVLIN\\USERS\\CAFé] >"), std::string::npos) << screen;
  EXPECT_EQ(State(), "C:\\BRAVLIN\\USERS\\CAF\x82\r\n");
  terminal.Type("echo ß und € bleibt");
  screen = terminal.WaitFor("ß und ? bleibt\n");  // code page 437 has no euro sign
  EXPECT_NE(screen.find("echo ß und € bleibt\nß und ? bleibt\n"), std::string::npos) << screen;
  terminal.Type("exit");
  EXPECT_TRUE(terminal.Ended());
}

// On a pipe the charset names the characters of both directions; lines end as on a link, and
// DEL takes back a whole UTF-8 character.
TEST_F(HostDialogue, ThePipesCharacterSet) {
  c.MakeDirs({"BRAVLIN/USERS/CAF\x82"});
  struct Case {
    const char* charset;
    std::string typed, folder, shown;
  };
  for (const Case& one :
       {Case{"utf-8", "cd caf\xC3\xA9\xC3\xA9\x7F\recho \xC3\x9F\xE2\x82\xAC\r", "CAF\xC3\xA9", "\xC3\x9F?\r\n"},
        Case{"latin-1", "cd caf\xE9\necho \xDF\xA4\n", "CAF\xE9", "\xDF?\r\n"},
        Case{"cp437", "cd caf\x82\r\necho \xE1\r\n", "CAF\x82", "\xE1\r\n"}}) {
    e2e::RunResult r =
        c.Run("bravlin", {.args = {"dos", "--charset", one.charset, "Q1ABC-12"}, .dir = "BRAVLIN", .input = one.typed});
    EXPECT_EQ(r.exitCode, 0) << one.charset;
    std::string prompt = "{Q1ABC} [C:\\BRAVLIN\\USERS\\" + one.folder + "] >";
    EXPECT_NE(r.out.find(prompt + one.shown + prompt), std::string::npos) << one.charset << ": " << r.out;
  }
}

}  // namespace
