// The test support itself: a run's sealed environment and time bound, the scoped setter, and
// what a station gives its runs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/e2e.h"
#include "tests/support/scoped_env.h"
#include "tests/support/station.h"

namespace {

TEST(Start, ARunSeesOnlyTheEnvironmentItIsGiven) {
  // The sanitizers' settings would pass through: none here.
  e2e::ScopedEnv env{{"DOS_PATH", "C:\\NOWHERE"},
                     {"DOS_COMSPEC", "X"},
                     {"HOME", "/nowhere"},
                     {"ASAN_OPTIONS", std::nullopt},
                     {"UBSAN_OPTIONS", std::nullopt},
                     {"LSAN_OPTIONS", std::nullopt}};
  e2e::RunResult r = e2e::Start({"/usr/bin/env", {}, "/", {{"A", "1"}, {"DOS_TEMP", "C:\\TMP"}}, ""});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Comparing the whole output, not searching it, is what proves that no further variable reached
  // the run.
  EXPECT_EQ(r.out, "A=1\nDOS_TEMP=C:\\TMP\n");
}

TEST(Start, TheTestProgramStartsWithoutTheCallersDosVariablesAndLocale) {
  // The main of every test program removed them (the CI step sets them to nonsense).
  for (const char* name : {"DOS_PATH", "DOS_COMSPEC", "DOS_TEMP", "DOS_CLOCK", "DOS_DRIVE_C", "LANG", "LC_ALL"}) {
    // A variable that is set but empty fails here too, since getenv gives nullptr only for an
    // absent one.
    EXPECT_EQ(std::getenv(name), nullptr) << name;
  }
}

// Tells whether a process has stopped running, from the first three fields of its /proc entry:
// number, name in brackets, state letter. The name must hold no blank, or its second word would be
// read as the state.
bool Gone(pid_t pid) {
  // A killed process may stay a zombie for a moment until its new parent reaps it.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  // Without a readable entry, signal 0 asks the kernel without sending anything. Only ESRCH means
  // there is no such process; another error, such as EPERM, does not.
  if (!(stat >> pidText >> name >> state)) return ::kill(pid, 0) != 0 && errno == ESRCH;
  return state == "Z";
}

// Outlives RunTheHangProbe, so the test can check the result after the expected failure has been
// caught.
e2e::RunResult hungRun;

void RunTheHangProbe() { hungRun = e2e::Start({e2e::TestBinDir() + "/e2e_hang_probe", {}, "/", {}, "", 1}); }

TEST(Start, ARunThatOutlastsItsBoundIsKilledAndFailsTheTestWithItsOutputSoFar) {
  // Takes in the failure that Start reports: this passes only when there is exactly one nonfatal
  // failure and its message holds this text.
  EXPECT_NONFATAL_FAILURE(RunTheHangProbe(), "e2e_hang_probe killed after 1 s");
  EXPECT_TRUE(hungRun.killed);
  EXPECT_EQ(hungRun.exitCode, e2e::kKilledExit);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // must be fatal: the lines below rely on at least the 8 characters of "started ".
  ASSERT_EQ(hungRun.out.rfind("started ", 0), 0u) << hungRun.out;
  ASSERT_EQ(hungRun.out.substr(hungRun.out.size() - 2), "\r\n");
  // The kill reached the process the probe started, too.
  pid_t child = std::atoi(hungRun.out.c_str() + 8);
  // The number is 0 when no digits follow and -1 when the probe's fork failed; neither names a
  // process to watch.
  ASSERT_GT(child, 0);
  bool gone = false;
  // The process is the probe's child, not this program's, so it is polled instead of waited for:
  // 500 pauses of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = Gone(child);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "process " << child << " still runs";
}

TEST(Start, ARunWithinItsBoundIsNotMarked) {
  e2e::RunResult r = e2e::Start({"/bin/echo", {"done"}, "/", {}, "", 5});
  EXPECT_FALSE(r.killed);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "done\n");
}

const char* const kProbeVariable = "E2E_SCOPED_PROBE";

// A function of its own, because a fatal assertion returns from the function it stands in. That
// return destroys env, which is the way out under test.
void SetThenFail() {
  e2e::ScopedEnv env{{kProbeVariable, "changed"}, {"HOME", std::nullopt}};
  ASSERT_STREQ(std::getenv(kProbeVariable), "changed");
  ASSERT_EQ(std::getenv("HOME"), nullptr);
  FAIL() << "leaving early";
}

TEST(ScopedEnv, RestoresEveryVariableWhenAnAssertionLeavesEarly) {
  ::setenv(kProbeVariable, "before", 1);
  ::setenv("HOME", "/home/probe", 1);
  EXPECT_FATAL_FAILURE(SetThenFail(), "leaving early");
  EXPECT_STREQ(std::getenv(kProbeVariable), "before");
  EXPECT_STREQ(std::getenv("HOME"), "/home/probe");
  {
    e2e::ScopedEnv env;
    // Unsetting first matters: if Set remembered the value anew, the variable would end up absent
    // instead of "before".
    env.Unset(kProbeVariable);
    env.Set(kProbeVariable, "second");  // the value from before the first change is restored
  }
  EXPECT_STREQ(std::getenv(kProbeVariable), "before");
  ::unsetenv(kProbeVariable);
  { e2e::ScopedEnv env{{kProbeVariable, "new"}}; }
  // It was absent before the object changed it, so it must be absent again, not left empty.
  EXPECT_EQ(std::getenv(kProbeVariable), nullptr);
}

TEST(Station, NamesBelowTheDriveInEitherSeparator) {
  e2e::Station c;
  EXPECT_EQ(c.Drive(), "C:");
  EXPECT_EQ(c.Host("BRAVLIN\\IN.TXT"), c.Root() + "/BRAVLIN/IN.TXT");
  EXPECT_EQ(c.Host("C:\\BRAVLIN/IN.TXT"), c.Root() + "/BRAVLIN/IN.TXT");
  EXPECT_EQ(c.Host(""), c.Root());
  EXPECT_EQ(c.Dos("BRAVLIN/IN.TXT"), "C:\\BRAVLIN\\IN.TXT");
  // The root keeps its backslash, as "C:" alone means the drive's current directory in DOS.
  EXPECT_EQ(c.Dos(""), "C:\\");
  c.MakeDirs({"BRAVLIN/7PLSEND", "KAMBU"});
  // The length is given because the text holds a zero byte, where a plain C string would end after
  // "a".
  c.Write("BRAVLIN\\A.TXT", std::string("a\0b\x1A", 4));
  EXPECT_EQ(c.Read("C:/BRAVLIN/A.TXT"), std::string("a\0b\x1A", 4));
  EXPECT_TRUE(c.Has("BRAVLIN/A.TXT"));
  EXPECT_FALSE(c.Has("BRAVLIN/B.TXT"));
  EXPECT_EQ(c.List(), (std::vector<std::string>{"BRAVLIN", "KAMBU"}));
  EXPECT_EQ(c.List("BRAVLIN"), (std::vector<std::string>{"7PLSEND", "A.TXT"}));
}

TEST(Station, ARunGetsTheDrivesTheClockAndItsOwnVariablesOnly) {
  e2e::ScopedEnv env{{"ASAN_OPTIONS", std::nullopt}, {"UBSAN_OPTIONS", std::nullopt}, {"LSAN_OPTIONS", std::nullopt}};
  e2e::Station c('C');
  e2e::Station d('D');
  c.Map(d);
  c.SetEnv("DOS_PATH", "D:\\BIN");
  e2e::RunResult r = c.Run("/usr/bin/env", {.env = {{"DOS_CLOCK", "1995-03-05T09:05:07"}, {"X", "run"}}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "DOS_CLOCK=1995-03-05T09:05:07\nDOS_DRIVE_C=" + c.Root() + "\nDOS_DRIVE_D=" + d.Root() +
                       "\nDOS_PATH=D:\\BIN\nX=run\n");
  c.UnsetEnv("DOS_PATH");
  // The X and the clock of the run before are gone, as a call's variables last for that run alone.
  r = c.Run("/usr/bin/env");
  EXPECT_EQ(r.out, "DOS_CLOCK=2026-01-02T03:04:05\nDOS_DRIVE_C=" + c.Root() + "\nDOS_DRIVE_D=" + d.Root() + "\n");
  // Mapping works one way: c sees D:, but d was never given C:.
  r = d.Run("/usr/bin/env");
  EXPECT_EQ(r.out, "DOS_CLOCK=2026-01-02T03:04:05\nDOS_DRIVE_D=" + d.Root() + "\n");
}

TEST(Station, ARunStartsInItsDirectoryBelowTheDriveWithItsInput) {
  e2e::Station c;
  // The folder is not made beforehand, so this also shows that Run makes it.
  e2e::RunResult r = c.Run("/bin/pwd", {.dir = "BRAVLIN\\IN"});
  EXPECT_EQ(r.out, c.Root() + "/BRAVLIN/IN\n");
  r = c.Run("/bin/cat", {.input = "typed\r\n"});
  EXPECT_EQ(r.out, "typed\r\n");
}

}  // namespace
