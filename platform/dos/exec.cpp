#include "platform/dos/exec.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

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
int OpenRedirect(const std::string& dosPath, bool output, bool append, int& fd) {
  fd = -1;
  if (dosPath.empty()) return kOk;
  if (SameNameIgnoringCase(dosPath, "NUL")) {
    fd = ::open("/dev/null", (output ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    return fd < 0 ? ErrorFromHost(errno) : kOk;
  }
  DosFile file;
  int error = !output ? OpenFile(dosPath, OpenMode::Read, file)
              : append ? AppendFile(dosPath, file)
                       : CreateFile(dosPath, file);
  fd = file.handle;
  return error;
}

void CloseIfOpen(int fd) {
  if (fd >= 0) ::close(fd);
}

// Starts the child with its standard output into a pipe (child.output) when pipeOutput is set,
// in a process group of its own when alone is set; returns once it runs or could not start.
int StartChild(std::string_view program, std::string_view commandTail, const Redirection& redirection,
               bool pipeOutput, bool alone, RunningChild& child) {
  child = RunningChild{};
  ResolvedPath path;
  if (int error = ResolvePath(program, path)) return error;
  if (!path.exists || path.isDirectory) return kFileNotFound;

  ResolvedPath cwd;
  if (int error = ResolvePath(GetCurrentDir(), cwd)) return error;

  int inFd = -1, outFd = -1, captureFd = -1;
  if (int error = OpenRedirect(redirection.input, false, false, inFd)) return error;
  if (pipeOutput) {
    int capture[2];
    if (::pipe2(capture, O_CLOEXEC) != 0) {
      int error = ErrorFromHost(errno);
      CloseIfOpen(inFd);
      return error;
    }
    captureFd = capture[0];
    outFd = capture[1];
  } else if (int error = OpenRedirect(redirection.output, true, redirection.appendOutput, outFd)) {
    CloseIfOpen(inFd);
    return error;
  }

  int handBack[2] = {-1, -1};
  int failure[2] = {-1, -1};
  if (::pipe2(handBack, O_CLOEXEC) != 0 || ::pipe2(failure, O_CLOEXEC) != 0) {
    int error = ErrorFromHost(errno);
    for (int fd : {inFd, outFd, captureFd, handBack[0], handBack[1], failure[0], failure[1]}) CloseIfOpen(fd);
    return error;
  }

  std::vector<std::string> args;
  args.push_back(path.host);
  std::vector<std::string> words;
  SplitAtBlanks(std::string(commandTail), words);
  args.insert(args.end(), words.begin(), words.end());
  std::vector<std::string> env = ChildEnvironment(handBack[1]);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The child writes to the same console after what the program wrote so far.
  FlushConsole();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::fcntl(handBack[1], F_SETFD, 0);  // the one descriptor the child keeps
    int error = 0;
    if (alone) ::setpgid(0, 0);
    // A parent that writes to a link ignores a broken pipe; its children end on one.
    ::signal(SIGPIPE, SIG_DFL);
    if (::chdir(cwd.host.c_str()) != 0) error = errno;
    if (error == 0 && inFd >= 0 && ::dup2(inFd, STDIN_FILENO) < 0) error = errno;
    if (error == 0 && outFd >= 0 && ::dup2(outFd, STDOUT_FILENO) < 0) error = errno;
    if (error == 0) {
      ::execve(path.host.c_str(), argv.data(), envp.data());
      error = errno;
    }
    (void)!::write(failure[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(handBack[1]);
  ::close(failure[1]);
  CloseIfOpen(inFd);
  CloseIfOpen(outFd);
  if (pid < 0) {
    int error = ErrorFromHost(errno);
    ::close(handBack[0]);
    ::close(failure[0]);
    CloseIfOpen(captureFd);
    return error;
  }

  int startError = 0;
  ssize_t got = ::read(failure[0], &startError, sizeof startError);
  ::close(failure[0]);
  child.pid = pid;
  child.output = captureFd;
  child.handBack = handBack[0];
  if (got == static_cast<ssize_t>(sizeof startError)) {
    int ignored = 0;
    EndChild(child, ignored);
    return startError == ENOENT ? kFileNotFound : ErrorFromHost(startError);
  }
  return kOk;
}

// Exec, with the child's standard output read into captured when given.
int RunChild(std::string_view program, std::string_view commandTail, int& exitCode, const Redirection& redirection,
             std::string* captured) {
  exitCode = 0;
  RunningChild child;
  if (int error = StartChild(program, commandTail, redirection, captured != nullptr, false, child)) return error;
  if (captured != nullptr) ReadAvailable(child.output, *captured);
  return EndChild(child, exitCode);
}

}  // namespace

int StartChildWithOutput(std::string_view program, std::string_view commandTail, RunningChild& child,
                         const Redirection& redirection) {
  return StartChild(program, commandTail, redirection, true, true, child);
}

int EndChild(RunningChild& child, int& exitCode) {
  exitCode = 0;
  if (child.pid < 0) return kOk;
  CloseIfOpen(child.output);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The child may have moved directories about.
  ForgetKnownDirectories();
  ReceiveHandBack(child.handBack);
  ::close(child.handBack);
  child = RunningChild{};
  if (WIFEXITED(status)) {
    exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    exitCode = kKilledBySignal + WTERMSIG(status);
  }
  return kOk;
}

void StopChild(const RunningChild& child) {
  if (child.pid > 0) ::kill(-child.pid, SIGKILL);
}

int Exec(std::string_view program, std::string_view commandTail, int& exitCode, const Redirection& redirection) {
  return RunChild(program, commandTail, exitCode, redirection, nullptr);
}

int ExecCapturingOutput(std::string_view program, std::string_view commandTail, int& exitCode, std::string& output,
                        const Redirection& redirection) {
  output.clear();
  return RunChild(program, commandTail, exitCode, redirection, &output);
}

}  // namespace dos
