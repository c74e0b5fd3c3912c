#include "platform/dos/handback.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/drives.h"

extern char** environ;

namespace dos {

namespace {

constexpr const char* kDirectoriesVar = "DOS_DIRS";
constexpr const char* kHandBackVar = "DOS_HANDBACK_FD";

int handBackFd = -1;

void SendHandBack() {
  if (handBackFd < 0) return;
  std::string text = EncodeDirectories();
  (void)!::write(handBackFd, text.data(), text.size());
  ::close(handBackFd);
  handBackFd = -1;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

void AcceptHandBack() {
  if (const char* dirs = std::getenv(kDirectoriesVar)) {
    // The host current directory already fixed the current drive; the others come from here.
    int current = CurrentDrive();
    std::string own = DriveDirectory(current);
    ApplyDirectories(dirs);
    SetCurrentDrive(current);
    SetDriveDirectory(current, own);
  }
  if (const char* fd = std::getenv(kHandBackVar)) {
    char* end = nullptr;
    long value = std::strtol(fd, &end, 10);
    if (end != fd && *end == '\0' && value > 2 && ::fcntl(static_cast<int>(value), F_GETFD) >= 0) {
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
    if (StartsWith(*entry, "DOS_DRIVE_") || StartsWith(*entry, "DOS_DIRS=") ||
        StartsWith(*entry, "DOS_HANDBACK_FD=")) {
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
  char buffer[1024];
  while (true) {
    ssize_t got = ::read(readFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  if (!text.empty()) ApplyDirectories(text);
}

}  // namespace dos
