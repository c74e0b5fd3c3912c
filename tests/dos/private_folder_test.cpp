// A folder of a process's own over a shared one, and the turn lock where none can be had;
// each tried in a child process, which alone changes its view of the drive.
#include "platform/dos/private_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "tests/dos/fixture.h"

namespace {

using PrivateFolderTest = DosDrive;

// Runs body in a child process; its result (0 to 255) as the child's exit code.
int InChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  // _exit skips the exit handlers and output buffers the child copied from the test program, which
  // would otherwise run or print twice.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code; 255 stands for it and matches no result the tests
  // expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Lies apart from the step numbers 1 to 4, so a kernel that refuses the namespace leads to a skip
// and not a failure.
constexpr int kNoNamespace = 200;

// After MakeFolderPrivate the child no longer sees the shared @@DIR and writes one of its own,
// while the existing BRAVLIN.CFG and the files under USERS stay shared. The parent then checks
// both sides from outside.
TEST_F(PrivateFolderTest, WhatIsMadeDirectlyInItStaysThere) {
  Put("BRAVLIN/@@DIR", "C:\\BRAVLIN\\THEIRS\r\n");
  Put("BRAVLIN/BRAVLIN.CFG", "USERDIR C:\\BRAVLIN\\USERS\r\n");
  Put("BRAVLIN/USERS/A.TXT", "a\r\n");
  int result = InChild([] {
    if (dos::MakeFolderPrivate("C:\\BRAVLIN", "@@dir") != dos::kOk) return kNoNamespace;
    std::string text;
    dos::DosFile file;
    if (dos::OpenFile("C:\\BRAVLIN\\@@DIR", dos::OpenMode::Read, file) != dos::kFileNotFound) return 1;
    if (dos::WriteWholeFile("C:\\BRAVLIN\\@@DIR", "C:\\BRAVLIN\\USERS\r\n") != dos::kOk) return 2;
    if (dos::AppendToFile("C:\\BRAVLIN\\BRAVLIN.CFG", "# seen by all\r\n") != dos::kOk) return 3;
    if (dos::WriteWholeFile("C:\\BRAVLIN\\USERS\\B.TXT", "b\r\n") != dos::kOk) return 4;
    return 0;
  });
  if (result == kNoNamespace) GTEST_SKIP() << "this kernel gives no mount namespace: dialogues take turns";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(drive.Read("BRAVLIN/@@DIR"), "C:\\BRAVLIN\\THEIRS\r\n");
  EXPECT_EQ(drive.Read("BRAVLIN/BRAVLIN.CFG"), "USERDIR C:\\BRAVLIN\\USERS\r\n# seen by all\r\n");
  EXPECT_EQ(drive.Read("BRAVLIN/USERS/B.TXT"), "b\r\n");
  EXPECT_EQ(e2e::ListDir(drive.Host("BRAVLIN")), (std::vector<std::string>{"@@DIR", "BRAVLIN.CFG", "USERS"}));
}

TEST_F(PrivateFolderTest, OneProcessHoldsTheTurnAtATime) {
  Put("BRAVLIN/BRAVLIN.CFG");
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    // Starts as true so that a call which never sets it is reported as 'n'.
    bool busy = true;
    char ready = dos::TakeFolderTurn("C:\\BRAVLIN", busy) == dos::kOk && !busy ? 'y' : 'n';
    (void)!::write(pipeEnds[1], &ready, 1);
    ::pause();
    ::_exit(0);
  }
  char ready = 0;
  // Blocks until the holder has answered, so the next child surely tries after the turn was taken.
  ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
  EXPECT_EQ(ready, 'y');
  auto busyNow = [] {
    bool busy = false;
    return dos::TakeFolderTurn("C:\\BRAVLIN", busy) == dos::kOk ? (busy ? 1 : 0) : 2;
  };
  EXPECT_EQ(InChild(busyNow), 1);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The holder never gave the turn back: its death alone must free it, and waitpid has made sure
  // that it is gone.
  EXPECT_EQ(InChild(busyNow), 0);
  bool busy = false;
  EXPECT_EQ(dos::TakeFolderTurn("C:\\NOWHERE", busy), dos::kPathNotFound);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

}  // namespace
