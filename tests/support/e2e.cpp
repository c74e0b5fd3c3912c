/*
 * Runs a program as a child process with its own input, environment and time limit, and gives
 * tests helpers for temporary folders and files. Start sets up the descriptors, forks, and passes
 * the parent's pipe ends to Drain before WaitUntil collects the exit; both work to one deadline on
 * the monotonic clock. Once it passes, the child's process group is killed and the test gets a
 * failure.
 */
#include "tests/support/e2e.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace e2e {

std::string BinDir() { return BRAVLIN_BIN_DIR; }

std::string TestBinDir() { return BRAVLIN_TEST_BIN_DIR; }

// mkdtemp fills in the X's of the pattern in place. The canonical path is stored, so path_ holds
// no symbolic link even where the system's temporary folder is one.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bravlin-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) {
    // Without a folder of its own a test would work on "/" + its names: stop instead.
    std::fprintf(stderr, "cannot make a temporary folder %s: %s\n", pattern.c_str(), std::strerror(errno));
    std::abort();
  }
  path_ = std::filesystem::canonical(made).string();
}

// Restores the owner's rights on the folder first, since entries cannot be removed from a folder
// without write permission. Errors are dropped because a destructor must not throw.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// Settings of the test tooling, not of the programs: a sanitized build needs them in its children.
constexpr const char* kToolVariables[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

int64_t NowMs() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads both pipes until they close or the deadline passes; false when the deadline passed.
bool Drain(int outFd, int errFd, int64_t deadlineMs, RunResult& result) {
  struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    int64_t left = deadlineMs - NowMs();
    if (left <= 0) return false;
    // Waits at most a second per turn, which keeps the 64-bit remainder within poll's int.
    int ready = ::poll(fds, 2, static_cast<int>(std::min<int64_t>(left, 1000)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        // End of file or a read error retires this pipe: poll skips a negative descriptor, and the
        // loop ends once both are retired.
        fds[i].fd = -1;
        --open;
        continue;
      }
      (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(got));
    }
  }
  return true;
}

// Waits for the child until the deadline; false when it is still running then.
bool WaitUntil(pid_t pid, int64_t deadlineMs, int& status) {
  while (true) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return true;
    if (NowMs() >= deadlineMs) return false;
    ::usleep(10000);
  }
}

}  // namespace

RunResult Start(const Run& run) {
  RunResult result;
  std::string program = run.program.find('/') == std::string::npos ? BinDir() + "/" + run.program : run.program;
  std::vector<std::string> args{program};
  args.insert(args.end(), run.args.begin(), run.args.end());
  std::map<std::string, std::string> envMap = run.env;
  for (const char* name : kToolVariables) {
    // insert keeps an existing key, so a value from run.env wins over the caller's.
    if (const char* value = std::getenv(name)) envMap.insert({name, value});
  }
  std::vector<std::string> env;
  for (const auto& [key, value] : envMap) env.push_back(key + "=" + value);
  std::vector<char*> argv, envp;
  // argv and envp point into the strings of args and env, so neither vector may change before
  // execve.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int inFd = -1, heldInput = -1;
  // Holding the write end keeps the child from seeing end of file on its input while it runs.
  // O_CLOEXEC stops the child's program from inheriting that end itself; dup2 makes descriptor 0
  // without the flag.
  if (run.inputStaysOpen) {
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return result;
    (void)!::write(in[1], run.input.data(), run.input.size());  // small: it fits the pipe
    inFd = in[0];
    heldInput = in[1];
  } else {
    // A file takes the whole input before any reader exists, where a full pipe would block the
    // parent. Unlinked at once, it vanishes with its last descriptor.
    std::string inputPath = (std::filesystem::temp_directory_path() / "bravlin-in-XXXXXX").string();
    inFd = ::mkstemp(inputPath.data());
    (void)!::write(inFd, run.input.data(), run.input.size());
    ::lseek(inFd, 0, SEEK_SET);
    ::unlink(inputPath.c_str());
  }

  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return result;
  int64_t deadline = NowMs() + static_cast<int64_t>(run.seconds) * 1000;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);  // its own process group: a kill at the bound reaches the programs it started
    if (!run.cwd.empty() && ::chdir(run.cwd.c_str()) != 0) ::_exit(126);
    ::dup2(inFd, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also here, so that the group exists before the kill can name it
  ::close(inFd);
  ::close(out[1]);
  ::close(err[1]);
  // Output is read before the exit is awaited, because a child blocked on a full pipe would never
  // exit. Programs it started that still hold the pipes keep Drain waiting too, up to the
  // deadline.
  bool drained = Drain(out[0], err[0], deadline, result);
  int status = 0;
  if (!drained || !WaitUntil(pid, deadline, status)) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    result.killed = true;
    // What the processes wrote before the kill is still in the pipes.
    Drain(out[0], err[0], NowMs() + 1000, result);
  }
  ::close(out[0]);
  ::close(err[0]);
  if (heldInput >= 0) ::close(heldInput);
  if (result.killed) {
    result.exitCode = kKilledExit;
    ADD_FAILURE() << run.program << " killed after " << run.seconds << " s\nstandard output so far:\n"
                  << result.out << "\nstandard error so far:\n"
                  << result.err;
    return result;
  }
  // A death by signal is reported as shells do: SIGSEGV, 11, gives 139.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

void SealTestProcess() {
  std::vector<std::string> names;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // TZ too: a time stamp a test sets in its local time must read the same in the runs, which
    // never get the caller's TZ.
    if (name.rfind("DOS_", 0) == 0 || name.rfind("LC_", 0) == 0 || name == "LANG" || name == "TZ")
      names.push_back(name);
  }
  // Removal waits until the walk is over, since unsetenv alters the array being walked.
  for (const std::string& name : names) ::unsetenv(name.c_str());
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void MakeDirs(const std::string& path) { std::filesystem::create_directories(path); }

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void SetMTime(const std::string& path, const std::string& localTime) {
  std::tm tm{};
  std::sscanf(localTime.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
              &tm.tm_sec);
  // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2; tm_isdst -1 lets
  // mktime decide on summer time.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  struct timespec times[2];
  times[0].tv_sec = std::mktime(&tm);
  times[0].tv_nsec = 0;
  times[1] = times[0];
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void MakeReadOnly(const std::string& path) { ::chmod(path.c_str(), 0444); }

std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// Splits at LF and drops one CR before it: "a", CR LF, CR LF, "b" gives "a", "" and "b". A final
// line end adds no empty line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

}  // namespace e2e
