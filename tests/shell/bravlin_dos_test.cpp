// bravlin DOS CALL: the host's side of a BRVDOS dialogue, fed from a pipe and typed in a real
// terminal (tmux), with COMMAND.COM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "tests/shell/brvdos_fixture.h"

extern char** environ;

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
                       "BRVDOS Version 1.00\xE1\r\n" + kUserPrompt +         // ver
                       kSubPrompt +                                         // CD SUB
                       "ERROR: Not authorized to target directory.\r\n" +  //
                       kSubPrompt +                                         // TYPE C:\AUTOEXEC.BAT
                       "Host command: L 10\r\n" + kSubPrompt +              // l 10, then an empty line
                       "Host command: YD s.txt\r\n" + kSubPrompt +          // yget s.txt
                       kUserPrompt);                                        // CD .., then EXIT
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
  EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt +                                     //
                       "Name of first file to compare: \r\n" + kUserPrompt +                //
                       "Name of second file to compare: \r\n" + kUserPrompt +               //
                       kUserPrompt +                                                         // FIND "a"
                       "Comparing A.TXT and SUB\\S.TXT...\r\nFiles are different sizes\r\n\r\n"  //
                       "Compare more files (Y/N) ? N\r\n" + kUserPrompt +                  //
                       "ERROR: Invalid command or program name.\r\n" + kUserPrompt +       // Y
                       "BRVDOS Version 1.00\xE1\r\n" + kUserPrompt);
}

TEST_F(HostDialogue, ARefusedWordEndsIt) {
  e2e::RunResult r = Bravlin("del a.txt\nver\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + kUserPrompt +
                       "ERROR: System integrity violation has been detected. Cancelled!\r\n");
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

std::string FindTmux() {
  std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  path += ":/usr/bin:/usr/local/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/tmux";
    std::error_code unreadable;  // a PATH folder this user may not look into is passed over
    if (end > start && std::filesystem::exists(candidate, unreadable)) return candidate;
    start = end + 1;
  }
  return "";
}

// A tmux server of the test's own (its socket in a temporary folder), killed at the end.
class Terminal {
 public:
  explicit Terminal(std::string tmux) : tmux_(std::move(tmux)) {
    e2e::WriteFile(folder_ / "tmux.conf", "set -g remain-on-exit on\n");  // keep the last screen
  }
  ~Terminal() { Tmux({"kill-server"}); }
  // Runs a tmux client and waits for it alone: the server that the first client starts keeps
  // the client's descriptors, so its output goes through a file, never a pipe.
  e2e::RunResult Tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {tmux_, "-S", folder_ / "socket", "-f", folder_ / "tmux.conf"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string outPath = folder_ / "out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A test run inside a tmux session must not reach that session's server.
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("TMUX=", 0) != 0) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    e2e::RunResult result;
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, tmux_.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0 &&
        ::waitpid(pid, &status, 0) == pid) {
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      result.out = e2e::ReadFile(outPath);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  void Type(const std::string& line) const {
    Tmux({"send-keys", "-t", "dlg", "-l", line});
    Tmux({"send-keys", "-t", "dlg", "Enter"});
  }
  std::string Screen() const { return Tmux({"capture-pane", "-p", "-t", "dlg"}).out; }
  // Waits until the screen shows text; the screen as last seen.
  std::string WaitFor(const std::string& text) const {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  // Whether the program in the pane has ended (tmux keeps the dead pane's last screen).
  bool Ended() const {
    for (int i = 0; i < 200; ++i) {
      if (Tmux({"display-message", "-p", "-t", "dlg", "#{pane_dead}"}).out == "1\n") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux_;
  e2e::TempDir folder_;
};

TEST_F(HostDialogue, TypedInARealTerminal) {
  std::string tmux = FindTmux();
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed (.ci/check-tools installs it): the terminal dialogue is not tried";
  Terminal terminal(tmux);
  std::vector<std::string> start{"new-session", "-d", "-s", "dlg", "-x", "100", "-y", "30", "-c", c.Host("BRAVLIN")};
  for (const auto& [key, value] : c.Env()) start.insert(start.end(), {"-e", key + "=" + value});
  start.insert(start.end(), {"-e", "LC_ALL=C.UTF-8", "--", e2e::BinDir() + "/bravlin", "dos", "Q1ABC-12"});
  ASSERT_EQ(terminal.Tmux(start).exitCode, 0);

  std::string screen = terminal.WaitFor(kUserPrompt);
  EXPECT_NE(screen.find("BRV DOS Versión 1.00ß"), std::string::npos) << screen;  // code page 437 on a UTF-8 terminal
  terminal.Type("cd sub");
  screen = terminal.WaitFor(kSubPrompt);
  EXPECT_NE(screen.find(std::string(kUserPrompt) + "cd sub\n" + kSubPrompt), std::string::npos) << screen;
  terminal.Type("type c:\\autoexec.bat");
  screen = terminal.WaitFor("ERROR: Not authorized to target directory.");
  EXPECT_NE(screen.find(std::string("type c:\\autoexec.bat\nERROR: Not authorized to target directory.\n") + kSubPrompt),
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

}  // namespace
