#include "platform/dos/known_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/dos/hostpath.h"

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

// One listing: a new name mostly comes after others of the same directory.
struct Listing {
  bool valid = false;
  std::string hostDir;
  std::vector<std::string> names;
};
Listing listing;

// The listing's names when hostPath is an entry of the very directory string listed. Another
// string may name the same directory (through a link), so a change there drops the listing.
std::vector<std::string>* NamesOfEntry(const std::string& hostPath, std::string& name) {
  if (!listing.valid) return nullptr;
  std::string prefix = JoinHost(listing.hostDir, "");
  if (hostPath.size() <= prefix.size() || hostPath.compare(0, prefix.size(), prefix) != 0 ||
      hostPath.find('/', prefix.size()) != std::string::npos) {
    listing = Listing{};
    return nullptr;
  }
  name = hostPath.substr(prefix.size());
  return &listing.names;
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

const std::vector<std::string>* ListedNames(const std::string& hostDir) {
  if (listing.valid && listing.hostDir == hostDir) return &listing.names;
  listing = Listing{};
  if (!ListHostDirectory(hostDir, listing.names)) return nullptr;
  listing.valid = true;
  listing.hostDir = hostDir;
  return &listing.names;
}

void NoteCreated(const std::string& hostPath) {
  std::string name;
  std::vector<std::string>* names = NamesOfEntry(hostPath, name);
  if (names != nullptr && std::find(names->begin(), names->end(), name) == names->end()) names->push_back(name);
}

void NoteRemoved(const std::string& hostPath) {
  std::string name;
  std::vector<std::string>* names = NamesOfEntry(hostPath, name);
  if (names != nullptr) names->erase(std::remove(names->begin(), names->end(), name), names->end());
}

void ForgetKnownDirectories() {
  for (KnownDir& dir : known) Drop(dir);
  listing = Listing{};
}

}  // namespace dos
