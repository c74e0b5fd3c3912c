#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dos/console.h"
#include "platform/dos/environment.h"
#include "platform/dos/machine.h"
#include "platform/dos/program.h"

namespace {

TEST(Environment, DosVariablesAndTheirDefaults) {
  ::unsetenv("DOS_PATH");
  ::unsetenv("DOS_COMSPEC");
  ::unsetenv("DOS_TEMP");
  ::setenv("PATH", "/usr/bin:/bin", 1);  // the host's PATH is never the DOS PATH
  EXPECT_EQ(dos::GetEnv("PATH"), "Z:\\");
  EXPECT_EQ(dos::GetEnv("COMSPEC"), "Z:\\COMMAND.COM");
  EXPECT_EQ(dos::GetEnv("TEMP"), "");
  ::setenv("DOS_TEMP", "C:\\TMP", 1);
  ::setenv("DOS_PATH", "C:\\BIN;Z:\\", 1);
  EXPECT_EQ(dos::GetEnv("TEMP"), "C:\\TMP");
  EXPECT_EQ(dos::GetEnv("PATH"), "C:\\BIN;Z:\\");
  ::unsetenv("DOS_PATH");
  ::unsetenv("DOS_TEMP");
}

TEST(Console, CodePage437ShownAsUtf8) {
  EXPECT_EQ(dos::Cp437ToUtf8("abc"), "abc");
  EXPECT_EQ(dos::Cp437ToUtf8("\x82t\xE9"), "\xC3\xA9t\xCE\x98");  // é t Θ
  EXPECT_EQ(dos::Cp437ToUtf8("\xC4\xB3"), "\xE2\x94\x80\xE2\x94\x82");  // ─ │
}

TEST(Machine, DesqViewCheckFollowsTheSetting) {
  ::unsetenv("DOS_DESQVIEW");
  EXPECT_FALSE(dos::DesqViewRunning());
  ::setenv("DOS_DESQVIEW", "0", 1);
  EXPECT_FALSE(dos::DesqViewRunning());
  ::setenv("DOS_DESQVIEW", "1", 1);
  EXPECT_TRUE(dos::DesqViewRunning());
  ::unsetenv("DOS_DESQVIEW");
}

TEST(CommandTail, SplitAtRunsOfBlanksWithoutEmptyWords) {
  std::vector<std::string> words;
  dos::SplitAtBlanks("  EXTRACT   C:\\IN.TXT  ", words);
  EXPECT_EQ(words, (std::vector<std::string>{"EXTRACT", "C:\\IN.TXT"}));
  dos::SplitAtBlanks("   ", words);
  EXPECT_TRUE(words.empty());
}

}  // namespace
