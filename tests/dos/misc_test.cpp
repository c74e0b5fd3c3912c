#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "platform/dos/machine.h"
#include "platform/dos/program.h"
#include "tests/dos/fixture.h"
#include "tests/support/scoped_env.h"

namespace {

TEST(Environment, DosVariablesAndTheirDefaults) {
  e2e::ScopedEnv env{{"DOS_PATH", std::nullopt},
                     {"DOS_COMSPEC", std::nullopt},
                     {"DOS_TEMP", std::nullopt},
                     {"PATH", "/usr/bin:/bin"}};  // the host's PATH is never the DOS PATH
  EXPECT_EQ(dos::GetEnv("PATH"), "Z:\\");
  EXPECT_EQ(dos::GetEnv("COMSPEC"), "Z:\\COMMAND.COM");
  EXPECT_EQ(dos::GetEnv("TEMP"), "");
  env.Set("DOS_TEMP", "C:\\TMP");
  env.Set("DOS_PATH", "C:\\BIN;Z:\\");
  EXPECT_EQ(dos::GetEnv("TEMP"), "C:\\TMP");
  EXPECT_EQ(dos::GetEnv("PATH"), "C:\\BIN;Z:\\");
}

using ConsoleTest = DosDrive;

// What a program on the layer shows on a terminal (a pseudo terminal, raw, as its standard
// output and standard error) under a locale.
std::string ShownOnTerminal(const char* locale, const char* verb, const std::string& text) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
  // The slave side is opened here, so that it stays open until the child has written.
  int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  struct termios mode;
  ::tcgetattr(slave, &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(slave, TCSANOW, &mode);
  std::string probe = e2e::TestBinDir() + "/dos_probe_child";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(slave, STDERR_FILENO);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", locale, 1);
    ::execl(probe.c_str(), probe.c_str(), verb, text.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::waitpid(pid, nullptr, 0);
  ::close(slave);
  std::string shown;
  char buffer[256];
  for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<size_t>(got));
  ::close(master);
  return shown;
}

TEST_F(ConsoleTest, ATerminalUnderUtf8ShowsCodePage437) {
  EXPECT_EQ(ShownOnTerminal("C.UTF-8", "ARGS", "\x82t\xE9"), "[\xC3\xA9t\xCE\x98]\r\n");
  EXPECT_EQ(ShownOnTerminal("C", "ARGS", "\x82t\xE9"), "[\x82t\xE9]\r\n");
  // Not a terminal: the bytes as they are.
  dos::Redirection toFile;
  toFile.output = "OUT.TXT";
  env.Set("LANG", "C.UTF-8");
  int exitCode = -1;
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "ARGS \x82t\xE9", exitCode, toFile), 0);
  EXPECT_EQ(drive.Read("OUT.TXT"), "[\x82t\xE9]\r\n");
}

// A file or pipe as standard error gets nothing: the join server's screen tests see that.
TEST_F(ConsoleTest, ATerminalAsStandardErrorIsCleared) { EXPECT_EQ(ShownOnTerminal("C", "CLS", ""), "\x1b[2J\x1b[H"); }

TEST(Console, CodePage437ShownAsUtf8) {
  EXPECT_EQ(dos::Cp437ToUtf8("abc"), "abc");
  EXPECT_EQ(dos::Cp437ToUtf8("\x82t\xE9"), "\xC3\xA9t\xCE\x98");        // é t Θ
  EXPECT_EQ(dos::Cp437ToUtf8("\xC4\xB3"), "\xE2\x94\x80\xE2\x94\x82");  // ─ │
}

TEST(Machine, DesqViewCheckFollowsTheSetting) {
  e2e::ScopedEnv env{{"DOS_DESQVIEW", std::nullopt}};
  EXPECT_FALSE(dos::DesqViewRunning());
  env.Set("DOS_DESQVIEW", "0");
  EXPECT_FALSE(dos::DesqViewRunning());
  env.Set("DOS_DESQVIEW", "1");
  EXPECT_TRUE(dos::DesqViewRunning());
}

TEST(CommandTail, SplitAtRunsOfBlanksWithoutEmptyWords) {
  std::vector<std::string> words;
  dos::SplitAtBlanks("  EXTRACT   C:\\IN.TXT  ", words);
  EXPECT_EQ(words, (std::vector<std::string>{"EXTRACT", "C:\\IN.TXT"}));
  dos::SplitAtBlanks("   ", words);
  EXPECT_TRUE(words.empty());
}

}  // namespace
