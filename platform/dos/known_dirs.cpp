#include "platform/dos/known_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/text.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"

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

// The listings of the run, by the letter-case-blind form of each name. A directory is known by
// its device and inode as well, so that a change made through another path to it (a link)
// keeps its listing up to date.
struct FolderNames {
  std::string hostDir;
  dev_t device = 0;
  ino_t inode = 0;
  std::unordered_multimap<std::string, std::string> byFoldedName;
};

constexpr size_t kListings = 16;
std::array<FolderNames, kListings> listings;
size_t nextListing = 0;

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = UpperCaseLetter(c);
  return folded;
}

FolderNames* ListingOf(const std::string& hostDir, Listing wanted) {
  FolderNames* slot = nullptr;
  for (FolderNames& listing : listings) {
    if (listing.hostDir.empty() || listing.hostDir != hostDir) continue;
    if (wanted == Listing::ofTheRun) return &listing;
    slot = &listing;
  }
  if (slot == nullptr) {
    slot = &listings[nextListing];
    nextListing = (nextListing + 1) % kListings;
  }
  FolderNames& listing = *slot;
  listing = FolderNames{};
  struct stat info;
  std::vector<std::string> names;
  if (::stat(hostDir.c_str(), &info) != 0 || !ListHostDirectory(hostDir, names)) return nullptr;
  listing.hostDir = hostDir;
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  listing.byFoldedName.reserve(names.size());
  for (std::string& name : names) listing.byFoldedName.emplace(Folded(name), std::move(name));
  return &listing;
}

void ForgetListings() {
  for (FolderNames& listing : listings) listing = FolderNames{};
}

// Applies a change of the entry at hostPath (made or removed) to every listing of its directory.
void NoteEntry(const std::string& hostPath, bool exists) {
  bool anyListing = false;
  for (const FolderNames& listing : listings) anyListing = anyListing || !listing.hostDir.empty();
  if (!anyListing) return;
  struct stat info;
  if (::stat(HostDirName(hostPath).c_str(), &info) != 0) {
    ForgetListings();
    return;
  }
  std::string name = hostPath.substr(hostPath.rfind('/') + 1);
  std::string folded = Folded(name);
  for (FolderNames& listing : listings) {
    if (listing.hostDir.empty() || listing.device != info.st_dev || listing.inode != info.st_ino) continue;
    auto [first, last] = listing.byFoldedName.equal_range(folded);
    auto same = std::find_if(first, last, [&](const auto& entry) { return entry.second == name; });
    if (exists && same == last) listing.byFoldedName.emplace(folded, name);
    if (!exists && same != last) listing.byFoldedName.erase(same);
  }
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

bool NamesInAnyCase(const std::string& hostDir, const std::string& name, Listing wanted,
                    std::vector<std::string>& hostNames) {
  hostNames.clear();
  FolderNames* listing = ListingOf(hostDir, wanted);
  if (listing == nullptr) return false;
  auto [first, last] = listing->byFoldedName.equal_range(Folded(name));
  for (auto entry = first; entry != last; ++entry) hostNames.push_back(entry->second);
  std::sort(hostNames.begin(), hostNames.end());
  return true;
}

void NoteCreated(const std::string& hostPath) { NoteEntry(hostPath, true); }

void NoteRemoved(const std::string& hostPath) { NoteEntry(hostPath, false); }

void ForgetKnownDirectories() {
  for (KnownDir& dir : known) Drop(dir);
  ForgetListings();
}

}  // namespace dos
