/*
 * Starts real child programs through the layer and checks what passes between parent and child.
 * Going in are the argument tail, the drives, the current directory and redirected input and
 * output; coming back are the exit code and, through a pipe, the directories the child ended in.
 * Error results of the start itself are kept apart from the child's exit code, which arrives in a
 * separate variable. Two child programs serve the tests: one uses the layer, the other does not
 * but can start programs that do. Several cases upset the start or the hand-back on purpose, to
 * show that the parent goes on and keeps no descriptor.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "tests/dos/fixture.h"

namespace {

using ExecTest = DosDrive;

TEST_F(ExecTest, ExitCodeIsPassedBack) {
  int exitCode = -1;
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "EXIT 7", exitCode), 0);
  EXPECT_EQ(exitCode, 7);
  // Program names are found in any case and without an extension, as DOS users type them.
  ASSERT_EQ(dos::Exec("t:\\DOS_PROBE_CHILD", "EXIT 0", exitCode), 0);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ExecTest, IgnoredCtrlBreakDoesNotStopTheProgram) {
  int exitCode = -1;
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "BREAK", exitCode), 0);
  // The value is neither the -1 set before nor a plain 0, so it has to come from the child itself.
  EXPECT_EQ(exitCode, 42);
}

TEST_F(ExecTest, MissingProgramIsFileNotFound) {
  int exitCode = -1;
  EXPECT_EQ(dos::Exec("Z:\\NO_SUCH.EXE", "", exitCode), dos::kFileNotFound);
  // A drive that is not defined is told apart from a file missing on a defined one.
  EXPECT_EQ(dos::Exec("Q:\\X.EXE", "", exitCode), dos::kInvalidDrive);
}

TEST_F(ExecTest, TailIsSplitAtBlanksAndNeverSeenByAShell) {
  int exitCode = -1;
  dos::Redirection toFile;
  toFile.output = "C:\\OUT.TXT";
  // The tail holds what a shell would act on: a semicolon, "&&", a command substitution,
  // backquotes and a redirection. Each arrives as plain text in a word of its own, and runs of
  // blanks leave no empty words.
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "ARGS  a;rm  &&  $(touch${IFS}PWNED) `id` >X", exitCode, toFile), 0);
  EXPECT_EQ(drive.Read("OUT.TXT"), "[a;rm]\r\n[&&]\r\n[$(touch${IFS}PWNED)]\r\n[`id`]\r\n[>X]\r\n");
  EXPECT_FALSE(drive.Has("PWNED"));
  EXPECT_FALSE(drive.Has("X"));
}

TEST_F(ExecTest, CapturedOutputIsGatheredAndTheCdStillSeen) {
  drive.MakeDirs({"SUB"});
  int exitCode = -1;
  // Starts with old text to show that the output is replaced, not appended to. The later CD run
  // prints nothing and so leaves it empty.
  std::string output = "old";
  ASSERT_EQ(dos::ExecCapturingOutput("T:\\dos_probe_child", "ARGS one  two", exitCode, output), 0);
  EXPECT_EQ(output, "[one]\r\n[two]\r\n");
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(dos::ExecCapturingOutput("T:\\dos_probe_child", "CD SUB", exitCode, output), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\SUB");
  ASSERT_EQ(dos::ExecCapturingOutput("T:\\dos_probe_child", "EXIT 9", exitCode, output), 0);
  EXPECT_EQ(exitCode, 9);
  EXPECT_EQ(dos::ExecCapturingOutput("Z:\\NO_SUCH.EXE", "", exitCode, output), dos::kFileNotFound);
}

TEST_F(ExecTest, ChildRunsInTheCurrentDosDirectoryAndItsCdIsSeen) {
  drive.MakeDirs({"BBS/USER/SUB"});
  ASSERT_EQ(dos::ChangeDir("\\BBS\\USER"), 0);
  int exitCode = -1;
  dos::Redirection toFile;
  toFile.output = "C:\\PWD.TXT";
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "PWD", exitCode, toFile), 0);
  EXPECT_EQ(drive.Read("PWD.TXT"), "C:\\BBS\\USER\r\n");

  // On the host a child's change of directory does not touch its parent. That the parent ends up
  // in SUB is the work of the hand-back.
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "CD SUB", exitCode), 0);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\BBS\\USER\\SUB");
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "CD \\", exitCode), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  // Nothing of the hand-back is left on the drive.
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"BBS", "PWD.TXT"}));
}

TEST_F(ExecTest, AChildStartsInItsParentsDriveAndDirectoryAndKeepsThem) {
  drive.MakeDirs({"BBS/USER"});
  drive.MakeDirs({"REAL"});
  std::filesystem::create_directory_symlink(drive.Host("REAL"), drive.Host("LINK"));
  // The host folder BBS/USER now has two DOS names, C:\BBS\USER and E:\USER, and LINK and REAL
  // share one folder too. The host directory alone cannot tell the child which name its parent
  // uses, so the parent has to pass it on.
  env.Set("DOS_DRIVE_E", drive.Host("BBS"));  // a drive inside drive C:
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  for (const std::string dir : {"C:\\BBS\\USER", "C:\\LINK", "E:\\USER"}) {
    SCOPED_TRACE(dir);
    ASSERT_EQ(dos::ChangeDrive(dir.substr(0, 2)), 0);
    ASSERT_EQ(dos::ChangeDir(dir), 0);
    int exitCode = -1;
    dos::Redirection toFile;
    toFile.output = "C:\\PWD.TXT";
    ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "PWD", exitCode, toFile), 0);
    EXPECT_EQ(drive.Read("PWD.TXT"), dir + "\r\n");
    EXPECT_EQ(dos::GetCurrentDir(), dir);
  }
}

TEST_F(ExecTest, AChildGetsTheDefaultedDrivesToo) {
  env.Unset("DOS_DRIVE_C");
  env.Unset("DOS_DRIVE_Z");
  drive.MakeDirs({"SUB"});
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);  // C: the start directory, Z: build/bin
  // The parent moves away from the start directory before it starts the child. A child that worked
  // out its own default would take SUB as the root of C:, and "ROOT C" would print the wrong
  // folder.
  ASSERT_EQ(dos::ChangeDir("SUB"), 0);
  dos::Redirection toFile;
  toFile.output = "C:\\OUT.TXT";
  // Three runs write to the same file, so each has to add its line after those before it.
  toFile.appendOutput = true;
  int exitCode = -1;
  for (const char* tail : {"ROOT C", "ROOT Z", "PWD"}) {
    ASSERT_EQ(dos::Exec("T:\\dos_probe_child", tail, exitCode, toFile), 0) << tail;
  }
  EXPECT_EQ(drive.Read("OUT.TXT"),
            e2e::CrLf({drive.Root(), std::filesystem::canonical(e2e::BinDir()).string(), "C:\\SUB"}));
}

// A child not on the layer hands nothing back itself, but programs on the layer that it starts
// may; whatever it does with the pipe, the parent goes on.
TEST_F(ExecTest, HandBackThroughAChildNotOnTheLayer) {
  drive.MakeDirs({"A"});
  drive.MakeDirs({"B"});
  int exitCode = -1;
  ASSERT_EQ(dos::Exec("T:\\dos_plain_child", "", exitCode), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");

  // Two programs on the layer one after the other: the later one's directories hold.
  ASSERT_EQ(dos::Exec("T:\\dos_plain_child", "RUN CD A -- RUN CD \\B", exitCode), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\B");
  EXPECT_EQ(dos::GetCurrentDir(dos::DriveIndex('Z')), "Z:\\");
  EXPECT_EQ(dos::GetCurrentDir(dos::DriveIndex('T')), "T:\\");

  // The hand-back descriptor now names some other file: nothing is written into it.
  ASSERT_EQ(dos::Exec("T:\\dos_plain_child", "REUSE OTHER.TXT -- RUN CD \\A", exitCode), 0);
  // The file lies in B because the hand-back before had moved the parent there and the name is
  // relative.
  ASSERT_TRUE(drive.Has("B/OTHER.TXT"));
  EXPECT_EQ(drive.Read("B/OTHER.TXT"), "");
  // With its descriptor reused, the inner program has nowhere to report its CD to \A, so the
  // parent stays where it was.
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\B");

  // A process left running keeps the pipe open: the parent still goes on at once.
  dos::Redirection toFile;
  toFile.output = "C:\\PID.TXT";
  ASSERT_EQ(dos::Exec("T:\\dos_plain_child", "BACKGROUND -- RUN CD \\A", exitCode, toFile), 0);
  pid_t sleeper = std::atoi(drive.Read("PID.TXT").c_str());
  // An empty or unreadable file gives 0, and a kill with 0 would hit the whole process group of
  // the test, this program included.
  ASSERT_GT(sleeper, 0);
  ::kill(sleeper, SIGKILL);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\A");
}

// A parent that no longer reads the hand-back (it ended first) does not change the exit code.
TEST_F(ExecTest, AHandBackNobodyReadsKeepsTheExitCode) {
  // The read end is closed before the child starts, so its write to the pipe fails. The child is
  // started by hand because Exec would keep a reader of its own.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ::close(pipeFds[0]);
  std::string probe = e2e::TestBinDir() + "/dos_probe_child";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DOS_HANDBACK_FD", std::to_string(pipeFds[1]).c_str(), 1);
    ::execl(probe.c_str(), probe.c_str(), "EXIT", "7", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A write to a pipe without readers raises SIGPIPE, which ends a process by default. Ending
  // normally shows that the child is guarded against it.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(ExecTest, InputRedirectionAndTheNullDevice) {
  int exitCode = -1;
  dos::Redirection toNul;
  toNul.output = "NUL";
  ASSERT_EQ(dos::Exec("T:\\dos_probe_child", "ARGS x", exitCode, toNul), 0);
  // The device name makes no file called NUL on the drive.
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
  dos::Redirection missingInput;
  missingInput.input = "C:\\MISSING.TXT";
  EXPECT_EQ(dos::Exec("T:\\dos_probe_child", "ARGS x", exitCode, missingInput), dos::kFileNotFound);
}

// Leaves exactly one descriptor free, has Exec fail for want of descriptors after it opened the
// redirected input, and reports the error and whether the descriptor is free again.
void ExecWithOneDescriptorLeft() {
  struct rlimit limit;
  // A low limit keeps the loop that uses up the descriptors short. It holds for this forked test
  // process alone.
  limit.rlim_cur = limit.rlim_max = 64;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  int last = -1;
  // Opens until the limit refuses, then gives back the last one. Exec can open IN.TXT with it but
  // gets no further descriptor, and fails with error 4, too many open files.
  for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) last = fd;
  ::close(last);
  dos::Redirection fromFile;
  fromFile.input = "IN.TXT";
  int exitCode = -1;
  int error = dos::Exec("T:\\dos_probe_child", "EXIT 0", exitCode, fromFile);
  // Succeeds only if Exec closed the redirected input again on its way out.
  bool freeAgain = ::open("/dev/null", O_RDONLY) >= 0;
  std::fprintf(stderr, "error %d, free again %d\n", error, freeAgain ? 1 : 0);
  std::_Exit(0);  // no static destructors in the forked test
}

TEST_F(ExecTest, AStartThatFailsKeepsNoDescriptor) {
  Put("IN.TXT", "x");
  EXPECT_EXIT(ExecWithOneDescriptorLeft(), ::testing::ExitedWithCode(0), "error 4, free again 1");
}

TEST_F(ExecTest, OutputRedirectionFollowsTheFileRules) {
  e2e::TempDir outside;
  e2e::WriteFile(outside / "FILE.TXT", "secret");
  std::filesystem::create_symlink(outside / "FILE.TXT", drive.Host("LINKOUT.TXT"));
  // The target does not exist. Opening this link for output in the ordinary way would create
  // NEW.TXT outside the drive, which the listing of that folder below rules out.
  std::filesystem::create_symlink(outside / "NEW.TXT", drive.Host("DANGLING.TXT"));
  Put("RO.TXT", "kept");
  drive.MakeReadOnly("RO.TXT");
  drive.MakeDirs({"DIR"});
  struct Case {
    const char* output;
    bool append;
    int error;
  } cases[] = {
      {"RO.TXT", false, dos::kAccessDenied},      {"RO.TXT", true, dos::kAccessDenied},
      {"LINKOUT.TXT", false, dos::kAccessDenied}, {"DANGLING.TXT", true, dos::kAccessDenied},
      {"DIR", false, dos::kAccessDenied},         {"NODIR\\OUT.TXT", false, dos::kPathNotFound},
      {"A;B.TXT", false, dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    dos::Redirection redirection;
    redirection.output = c.output;
    redirection.appendOutput = c.append;
    int exitCode = -1;
    EXPECT_EQ(dos::Exec("T:\\dos_probe_child", "ARGS x", exitCode, redirection), c.error);
  }
  EXPECT_EQ(drive.Read("RO.TXT"), "kept");
  EXPECT_EQ(e2e::ReadFile(outside / "FILE.TXT"), "secret");
  EXPECT_EQ(e2e::ListDir(outside.path()), std::vector<std::string>{"FILE.TXT"});
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"DANGLING.TXT", "DIR", "LINKOUT.TXT", "RO.TXT"}));
}

}  // namespace
