#include "platform/dos/known_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/dos/folder_names.h"

namespace dos {

namespace {

// A remembered directory is held open: its inode cannot go to another directory while it
// is known, so a path that still leads to that inode leads to the directory that was walked.
struct KnownDir {
  std::string key;
  std::string host;
  int handle = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

constexpr size_t kKnownDirs = 8;
std::array<KnownDir, kKnownDirs> known;
size_t nextSlot = 0;

void Drop(KnownDir& dir) {
  if (dir.handle >= 0) ::close(dir.handle);
  dir = KnownDir{};
}

}  // namespace

bool KnownDirectory(const std::string& key, std::string& host) {
  for (KnownDir& dir : known) {
    if (dir.handle < 0 || dir.key != key) continue;
    struct stat info;
    if (::stat(dir.host.c_str(), &info) != 0 || info.st_dev != dir.device || info.st_ino != dir.inode) {
      Drop(dir);
      return false;
    }
    host = dir.host;
    return true;
  }
  return false;
}

void RememberDirectory(const std::string& key, const std::string& host) {
  int handle = ::open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  struct stat info;
  if (::fstat(handle, &info) != 0) {
    ::close(handle);
    return;
  }
  KnownDir& slot = known[nextSlot];
  nextSlot = (nextSlot + 1) % kKnownDirs;
  Drop(slot);
  slot.key = key;
  slot.host = host;
  slot.handle = handle;
  slot.device = info.st_dev;
  slot.inode = info.st_ino;
}

void ForgetKnownDirectories() {
  for (KnownDir& dir : known) Drop(dir);
  ForgetListings();
}

}  // namespace dos
