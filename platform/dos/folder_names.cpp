#include "platform/dos/folder_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/text.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

// A directory's names by their letter-case-blind form, and its aliases once asked for. A
// directory is known by its device and inode as well, so that a change made through another
// path to it (a link) keeps its listing up to date.
struct FolderListing {
  std::string hostDir;
  dev_t device = 0;
  ino_t inode = 0;
  std::unordered_multimap<std::string, std::string> byFoldedName;
  bool aliasesKnown = false;
  std::unordered_map<std::string, std::string> hostOfAlias;
  std::unordered_map<std::string, std::string> aliasOfHost;
};

constexpr size_t kListings = 16;
std::array<FolderListing, kListings> listings;
size_t nextListing = 0;

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = base::UpperCaseLetter(c);
  return folded;
}

FolderListing* ListingOf(const std::string& hostDir, Listing wanted) {
  FolderListing* slot = nullptr;
  for (FolderListing& listing : listings) {
    if (listing.hostDir.empty() || listing.hostDir != hostDir) continue;
    if (wanted == Listing::ofTheRun) return &listing;
    slot = &listing;
  }
  if (slot == nullptr) {
    slot = &listings[nextListing];
    nextListing = (nextListing + 1) % kListings;
  }
  FolderListing& listing = *slot;
  listing = FolderListing{};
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

// Every name of a listing with its DOS name.
std::vector<FolderName> NamesOf(const FolderListing& listing) {
  std::vector<FolderName> names;
  names.reserve(listing.byFoldedName.size());
  for (const auto& [folded, host] : listing.byFoldedName) names.push_back({host, ""});
  GiveDosNames(names);
  return names;
}

void StoreAliases(FolderListing& listing, const std::vector<FolderName>& names) {
  listing.hostOfAlias.clear();
  listing.aliasOfHost.clear();
  for (const FolderName& name : names) {
    if (name.dos.empty() || name.dos == name.host) continue;
    listing.hostOfAlias.emplace(name.dos, name.host);
    listing.aliasOfHost.emplace(name.host, name.dos);
  }
  listing.aliasesKnown = true;
}

void KnowAliases(FolderListing& listing) {
  if (!listing.aliasesKnown) StoreAliases(listing, NamesOf(listing));
}

// Applies a change of the entry at hostPath (made or removed) to every listing of its
// directory. A name seen under an alias, or one of an alias's form, renumbers them.
void NoteEntry(const std::string& hostPath, bool exists) {
  bool anyListing = false;
  for (const FolderListing& listing : listings) anyListing = anyListing || !listing.hostDir.empty();
  if (!anyListing) return;
  struct stat info;
  if (::stat(HostDirName(hostPath).c_str(), &info) != 0) {
    ForgetListings();
    return;
  }
  std::string name = HostFileName(hostPath);
  std::string folded = Folded(name);
  bool touchesAliases = !KeepsHostName(name) || AliasShaped(name);
  for (FolderListing& listing : listings) {
    if (listing.hostDir.empty() || listing.device != info.st_dev || listing.inode != info.st_ino) continue;
    auto [first, last] = listing.byFoldedName.equal_range(folded);
    auto same = std::find_if(first, last, [&](const auto& entry) { return entry.second == name; });
    if (exists && same == last) listing.byFoldedName.emplace(folded, name);
    if (!exists && same != last) listing.byFoldedName.erase(same);
    if (touchesAliases) listing.aliasesKnown = false;
  }
}

}  // namespace

bool NamesInAnyCase(const std::string& hostDir, const std::string& name, Listing wanted,
                    std::vector<FolderName>& candidates) {
  candidates.clear();
  FolderListing* listing = ListingOf(hostDir, wanted);
  if (listing == nullptr) return false;
  std::string folded = Folded(name);
  auto [first, last] = listing->byFoldedName.equal_range(folded);
  for (auto entry = first; entry != last; ++entry) candidates.push_back({entry->second, entry->second});
  std::sort(candidates.begin(), candidates.end(),
            [](const FolderName& a, const FolderName& b) { return a.host < b.host; });
  // A name of another form needs no aliases.
  if (!AliasShaped(name)) return true;
  KnowAliases(*listing);
  auto alias = listing->hostOfAlias.find(folded);
  if (alias != listing->hostOfAlias.end()) candidates.push_back({alias->second, alias->first});
  return true;
}

bool ListFolder(const std::string& hostDir, Listing wanted, std::vector<FolderName>& names) {
  FolderListing* listing = ListingOf(hostDir, wanted);
  if (listing == nullptr) return false;
  names = NamesOf(*listing);
  StoreAliases(*listing, names);
  names.erase(std::remove_if(names.begin(), names.end(), [](const FolderName& name) { return name.dos.empty(); }),
              names.end());
  return true;
}

bool HostNamesOfTheRun(const std::string& hostDir, std::vector<std::string>& names) {
  names.clear();
  FolderListing* listing = ListingOf(hostDir, Listing::ofTheRun);
  if (listing == nullptr) return false;
  names.reserve(listing->byFoldedName.size());
  for (const auto& [folded, host] : listing->byFoldedName) names.push_back(host);
  return true;
}

bool DosNameIn(const std::string& hostDir, const std::string& hostName, std::string& dosName) {
  if (KeepsHostName(hostName)) {
    dosName = hostName;
    return true;
  }
  FolderListing* listing = ListingOf(hostDir, Listing::ofTheRun);
  if (listing == nullptr) return false;
  KnowAliases(*listing);
  auto alias = listing->aliasOfHost.find(hostName);
  if (alias == listing->aliasOfHost.end()) return false;
  dosName = alias->second;
  return true;
}

bool DosPathBelow(const std::string& root, const std::string& hostPath, std::string& out) {
  out.clear();
  if (hostPath == root) return true;
  std::string prefix = JoinHost(root, "");
  if (hostPath.compare(0, prefix.size(), prefix) != 0) return false;
  std::string dir = root;
  size_t start = prefix.size();
  while (start <= hostPath.size()) {
    size_t slash = hostPath.find('/', start);
    if (slash == std::string::npos) slash = hostPath.size();
    std::string hostName = hostPath.substr(start, slash - start);
    std::string dosName = hostName;
    if (!ValidDosName(hostName) && !DosNameIn(dir, hostName, dosName)) return false;
    out += (out.empty() ? "" : "\\") + dosName;
    dir = JoinHost(dir, hostName);
    start = slash + 1;
  }
  return true;
}

void NoteCreated(const std::string& hostPath) { NoteEntry(hostPath, true); }

void NoteRemoved(const std::string& hostPath) { NoteEntry(hostPath, false); }

void ForgetListings() {
  for (FolderListing& listing : listings) listing = FolderListing{};
}

}  // namespace dos
