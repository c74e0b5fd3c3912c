#include "platform/dos/exec.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/dos/confinement_run.h"
#include "platform/dos/console.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/handback.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"

namespace dos {

namespace {

// Opens one redirected handle in the parent, by the same rules as any file the program opens,
// so that a bad path is reported before the start.
DosError OpenRedirect(const std::string& dosPath, bool output, bool append, OwnedFd& fd) {
  if (dosPath.empty()) return kOk;
  if (SameNameIgnoringCase(dosPath, "NUL")) {
    fd.Reset(::open("/dev/null", (output ? O_WRONLY : O_RDONLY) | O_CLOEXEC));
    return fd.Open() ? kOk : ErrorFromHost(errno);
  }
  DosFile file;
  DosError error = !output  ? OpenFile(dosPath, OpenMode::Read, file)
                   : append ? AppendFile(dosPath, file)
                            : CreateFile(dosPath, file);
  fd.Reset(ReleaseHandle(file));
  return error;
}

// What the child is given: its program and arguments, environment, working directory and
// standard handles, the hand-back pipe and the pipe on which it reports a failed start.
struct ChildStart {
  std::string program;
  std::vector<std::string> args, env;
  std::string directory;
  OwnedFd input, output, capture;
  OwnedFd handBackRead, handBackWrite, failureRead, failureWrite;
  bool alone = false;
  const Confinement* confinement = nullptr;
  PreparedConfinement prepared;
};

DosError PrepareStart(std::string_view program, std::string_view commandTail, const Redirection& redirection,
                      bool pipeOutput, ChildStart& start) {
  ResolvedPath path, cwd;
  if (DosError error = ResolvePath(program, path)) return error;
  if (!path.exists || path.isDirectory) return kFileNotFound;
  if (DosError error = ResolvePath(GetCurrentDir(), cwd)) return error;
  start.program = path.host;
  start.directory = cwd.host;
  if (DosError error = OpenRedirect(redirection.input, false, false, start.input)) return error;
  if (pipeOutput) {
    if (!MakePipe(start.capture, start.output)) return ErrorFromHost(errno);
  } else if (DosError error = OpenRedirect(redirection.output, true, redirection.appendOutput, start.output)) {
    return error;
  }
  if (!MakePipe(start.handBackRead, start.handBackWrite) || !MakePipe(start.failureRead, start.failureWrite)) {
    return ErrorFromHost(errno);
  }
  if (start.confinement != nullptr) {
    if (DosError error = PrepareConfinement(*start.confinement, start.prepared)) return error;
  }
  start.args.push_back(path.host);
  std::vector<std::string> words;
  SplitAtBlanks(std::string(commandTail), words);
  start.args.insert(start.args.end(), words.begin(), words.end());
  start.env = ChildEnvironment(start.handBackWrite.fd);
  return kOk;
}

// In the child: takes on its place, handles and confinement, and runs the program; a failure
// goes back to the parent as the host error.
[[noreturn]] void RunInChild(ChildStart& start, char* const* argv, char* const* envp) {
  ::fcntl(start.handBackWrite.fd, F_SETFD, 0);  // the one descriptor the child keeps
  int error = 0;
  if (start.alone) ::setpgid(0, 0);
  // A parent that writes to a link ignores a broken pipe; its children end on one. A program
  // on this layer takes the file-size limit as disk full (platform/dos/program.cpp), and any
  // other ends at it, as its host would have it.
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  if (::chdir(start.directory.c_str()) != 0) error = errno;
  if (error == 0 && start.input.Open() && ::dup2(start.input.fd, STDIN_FILENO) < 0) error = errno;
  if (error == 0 && start.output.Open() && ::dup2(start.output.fd, STDOUT_FILENO) < 0) error = errno;
  if (error == 0 && start.confinement != nullptr) error = ConfineChild(*start.confinement, start.prepared);
  if (error == 0) {
    ::execve(start.program.c_str(), argv, envp);
    error = errno;
  }
  (void)!::write(start.failureWrite.fd, &error, sizeof error);
  ::_exit(127);
}

// Starts the child with its standard output into a pipe (child.output) when pipeOutput is set,
// in a process group of its own when alone is set, confined as confinement says when given;
// returns once it runs or could not start.
DosError StartChild(std::string_view program, std::string_view commandTail, const Redirection& redirection,
                    bool pipeOutput, bool alone, const Confinement* confinement, RunningChild& child) {
  child = RunningChild{};
  ChildStart start;
  start.alone = alone;
  start.confinement = confinement;
  if (DosError error = PrepareStart(program, commandTail, redirection, pipeOutput, start)) return error;
  std::vector<char*> argv, envp;
  for (std::string& a : start.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : start.env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The child writes to the same console after what the program wrote so far.
  FlushConsole();
  pid_t pid = ::fork();
  if (pid == 0) RunInChild(start, argv.data(), envp.data());
  if (pid < 0) return ErrorFromHost(errno);
  // Also here, so that the group exists before the parent can name it.
  if (start.alone) ::setpgid(pid, pid);
  start.handBackWrite.Reset();
  start.failureWrite.Reset();
  start.input.Reset();
  start.output.Reset();

  int startError = 0;
  ssize_t got = ::read(start.failureRead.fd, &startError, sizeof startError);
  child.pid = pid;
  child.output = std::move(start.capture);
  child.handBack = std::move(start.handBackRead);
  if (got == static_cast<ssize_t>(sizeof startError)) {
    int ignored = 0;
    IgnoreError(EndChild(child, ignored), "the failed start is what is reported");
    return startError == ENOENT ? kFileNotFound : ErrorFromHost(startError);
  }
  return kOk;
}

int64_t NowMs() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// How often the processes of a run with a process bound are counted.
constexpr int kCountEveryMs = 20;

// Waits for a confined child to end, and kills every process of the run at the wall-clock bound
// or when the run holds more processes than its bound.
void WatchConfined(const RunningChild& child, const RunReaper& reaper, Confinement& confinement, int& status,
                   struct rusage& usage) {
  OwnedFd ended(static_cast<int>(::syscall(SYS_pidfd_open, child.pid, 0)));
  int64_t deadline = confinement.wallSeconds > 0 ? NowMs() + confinement.wallSeconds * 1000 : -1;
  while (true) {
    int wait = confinement.processes > 0 || !ended.Open() ? kCountEveryMs : -1;
    if (deadline >= 0) {
      int64_t left = std::max<int64_t>(0, deadline - NowMs());
      wait = wait < 0 ? static_cast<int>(left) : std::min<int>(wait, static_cast<int>(left));
    }
    struct pollfd watched = {ended.fd, POLLIN, 0};
    if (::poll(&watched, 1, wait) < 0 && errno != EINTR) break;
    // Without a process descriptor (an old kernel) the end is looked for at each count.
    siginfo_t end{};
    if (!ended.Open()) ::waitid(P_PID, static_cast<id_t>(child.pid), &end, WEXITED | WNOHANG | WNOWAIT);
    if ((watched.revents & POLLIN) != 0 || end.si_pid != 0) break;
    if (deadline >= 0 && NowMs() >= deadline) {
      confinement.stopped = Stop::wallTime;
      break;
    }
    if (confinement.processes > 0 && static_cast<long>(RunProcesses(reaper).size()) > confinement.processes) {
      confinement.stopped = Stop::processes;
      break;
    }
  }
  if (confinement.stopped != Stop::none) KillRunProcesses(reaper);
  while (::wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return kKilledBySignal + WTERMSIG(status);
  return 0;
}

// The end of a started child once it has been waited for: its change of directory.
void AfterTheEnd(RunningChild& child) {
  // The child may have moved directories about.
  ForgetKnownDirectories();
  ReceiveHandBack(child.handBack.fd);
  child = RunningChild{};
}

// Exec, with the child's standard output read into captured when given.
DosError RunChild(std::string_view program, std::string_view commandTail, int& exitCode, const Redirection& redirection,
                  std::string* captured) {
  exitCode = 0;
  RunningChild child;
  if (DosError error = StartChild(program, commandTail, redirection, captured != nullptr, false, nullptr, child)) {
    return error;
  }
  if (captured != nullptr) ReadAvailable(child.output.fd, *captured);
  return EndChild(child, exitCode);
}

// Exec of a confined child. The run stays in this process's group, so that whoever stops this
// process with its group stops the run too; what the run leaves behind is ended.
DosError RunConfined(std::string_view program, std::string_view commandTail, int& exitCode,
                     const Redirection& redirection, Confinement& confinement) {
  exitCode = 0;
  confinement.stopped = Stop::none;
  RunReaper reaper;
  RunningChild child;
  if (DosError error = StartChild(program, commandTail, redirection, false, false, &confinement, child)) return error;
  int status = 0;
  struct rusage usage {};
  WatchConfined(child, reaper, confinement, status, usage);
  EndWhatTheRunLeft(reaper);
  AfterTheEnd(child);
  exitCode = ExitCodeOf(status);
  if (confinement.stopped == Stop::none) confinement.stopped = StopOfEnd(confinement, exitCode, usage);
  return kOk;
}

}  // namespace

DosError StartChildWithOutput(std::string_view program, std::string_view commandTail, RunningChild& child,
                              const Redirection& redirection) {
  return StartChild(program, commandTail, redirection, true, true, nullptr, child);
}

DosError EndChild(RunningChild& child, int& exitCode) {
  exitCode = 0;
  if (child.pid < 0) return kOk;
  child.output.Reset();
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  AfterTheEnd(child);
  exitCode = ExitCodeOf(status);
  return kOk;
}

void StopChild(const RunningChild& child) {
  if (child.pid > 0) ::kill(-child.pid, SIGKILL);
}

DosError Exec(std::string_view program, std::string_view commandTail, int& exitCode, const Redirection& redirection,
              Confinement* confinement) {
  if (confinement != nullptr) return RunConfined(program, commandTail, exitCode, redirection, *confinement);
  return RunChild(program, commandTail, exitCode, redirection, nullptr);
}

DosError ExecCapturingOutput(std::string_view program, std::string_view commandTail, int& exitCode, std::string& output,
                             const Redirection& redirection) {
  output.clear();
  return RunChild(program, commandTail, exitCode, redirection, &output);
}

}  // namespace dos
