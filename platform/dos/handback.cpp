#include "platform/dos/handback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/dos/drives.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"

extern char** environ;

namespace dos {

namespace {

constexpr const char* kDirectoriesVar = "DOS_DIRS";
constexpr const char* kHandBackVar = "DOS_HANDBACK_FD";
// Ends one hand-back: several programs on the layer, started one after the other by a child
// that is not, may write into the same pipe, and the last whole one counts.
constexpr char kHandBackEnd = '\n';

int handBackFd = -1;

void SendHandBack() {
  if (handBackFd < 0) return;
  std::string text = EncodeDirectories() + kHandBackEnd;
  ::signal(SIGPIPE, SIG_IGN);  // a parent that no longer listens must not change the exit
  (void)!::write(handBackFd, text.data(), text.size());
  ::close(handBackFd);
  handBackFd = -1;
}

// Only the write end of a pipe is a hand-back: a program in between may have put another file
// under that number.
bool IsHandBackPipe(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) == O_WRONLY;
}

// Whether a DOS directory is the host directory this program was started in.
bool IsHostCurrentDirectory(const std::string& dosDirectory) {
  ResolvedPath path;
  std::string real, here;
  return ResolvePath(dosDirectory, path) == 0 && path.exists && RealHostPath(path.host, real) &&
         RealHostPath(".", here) && real == here;
}

}  // namespace

void AcceptHandBack() {
  if (const char* dirs = std::getenv(kDirectoriesVar)) {
    // The parent's current drive and directory, as it names them (a drive inside another one,
    // a directory reached through a link), unless a program in between moved elsewhere.
    int current = CurrentDrive();
    std::string own = DriveDirectory(current);
    ApplyDirectories(dirs);
    if (!IsHostCurrentDirectory(GetCurrentDir())) {
      SetCurrentDrive(current);
      SetDriveDirectory(current, own);
    }
  }
  if (const char* fd = std::getenv(kHandBackVar)) {
    char* end = nullptr;
    long value = std::strtol(fd, &end, 10);
    if (end != fd && *end == '\0' && value > 2 && value < 65536 && IsHandBackPipe(static_cast<int>(value))) {
      handBackFd = static_cast<int>(value);
      ::fcntl(handBackFd, F_SETFD, FD_CLOEXEC);  // grandchildren get a pipe of their own
      static bool registered = false;
      if (!registered) std::atexit(SendHandBack);
      registered = true;
    }
  }
  ::unsetenv(kHandBackVar);
  ::unsetenv(kDirectoriesVar);
}

std::vector<std::string> ChildEnvironment(int childFd) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable = *entry;
    if (variable.starts_with("DOS_DRIVE_") || variable.starts_with("DOS_DIRS=") ||
        variable.starts_with("DOS_HANDBACK_FD=")) {
      continue;
    }
    env.emplace_back(*entry);
  }
  for (int d = 0; d < 26; ++d) {
    if (DriveMapped(d)) env.push_back(DriveEnvironment(d));
  }
  env.push_back(std::string(kDirectoriesVar) + "=" + EncodeDirectories());
  if (childFd >= 0) env.push_back(std::string(kHandBackVar) + "=" + std::to_string(childFd));
  return env;
}

void ReceiveHandBack(int readFd) {
  ::fcntl(readFd, F_SETFL, O_NONBLOCK);  // a child not on the layer writes nothing
  std::string text;
  ReadAvailable(readFd, text);
  // The last whole hand-back counts.
  size_t end = text.rfind(kHandBackEnd);
  if (end == std::string::npos) return;
  text.resize(end);
  size_t previous = text.rfind(kHandBackEnd);
  ApplyDirectories(previous == std::string::npos ? text : text.substr(previous + 1));
}

}  // namespace dos
