#include "platform/dos/folder_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "base/text.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace dos {

namespace {

// A directory's names, and its aliases once asked for. The names are one text, each ended by
// a NUL, with a table of open addressing from the hash of a name's letter-case-blind form to
// the names of that form: a listing of thousands of names is a few allocations, made at every
// start of a program in a large folder. A directory is known by its device and inode as well,
// so that a change made through another path to it (a link) keeps its listing up to date.
struct FolderListing {
  std::string hostDir;
  dev_t device = 0;
  ino_t inode = 0;
  std::string names;             // every name listed or added, each followed by '\0'
  std::vector<uint32_t> starts;  // where each name starts in names; kRemoved once it is gone
  std::vector<uint32_t> slots;   // 1 + an index into starts, 0 for a free slot
  size_t removed = 0;
  bool aliasesKnown = false;
  std::unordered_map<std::string, std::string> hostOfAlias;
  std::unordered_map<std::string, std::string> aliasOfHost;
};

constexpr uint32_t kRemoved = UINT32_MAX;

constexpr size_t kListings = 16;
std::array<FolderListing, kListings> listings;
size_t nextListing = 0;

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = base::UpperCaseLetter(c);
  return folded;
}

// FNV-1a of the letter-case-blind form.
uint32_t FoldedHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(base::UpperCaseLetter(c))) * 16777619u;
  return hash;
}

std::string_view NameAt(const FolderListing& listing, size_t index) {
  return std::string_view(listing.names.c_str() + listing.starts[index]);
}

void PlaceInTable(FolderListing& listing, size_t index) {
  size_t mask = listing.slots.size() - 1;
  size_t slot = FoldedHash(NameAt(listing, index)) & mask;
  while (listing.slots[slot] != 0) slot = (slot + 1) & mask;
  listing.slots[slot] = static_cast<uint32_t>(index + 1);
}

// Drops the removed names from the text.
void DropRemoved(FolderListing& listing) {
  std::string kept;
  std::vector<uint32_t> starts;
  starts.reserve(listing.starts.size() - listing.removed);
  kept.reserve(listing.names.size());
  for (size_t i = 0; i < listing.starts.size(); ++i) {
    if (listing.starts[i] == kRemoved) continue;
    starts.push_back(static_cast<uint32_t>(kept.size()));
    kept += NameAt(listing, i);
    kept += '\0';
  }
  listing.names = std::move(kept);
  listing.starts = std::move(starts);
  listing.removed = 0;
}

// A table of at least four slots per name, the removed names dropped from the text.
void RebuildTable(FolderListing& listing) {
  if (listing.removed > 0) DropRemoved(listing);
  size_t size = 16;
  while (size < 4 * listing.starts.size()) size *= 2;
  listing.slots.assign(size, 0);
  for (size_t i = 0; i < listing.starts.size(); ++i) PlaceInTable(listing, i);
}

void AddName(FolderListing& listing, std::string_view name) {
  listing.starts.push_back(static_cast<uint32_t>(listing.names.size()));
  listing.names += name;
  listing.names += '\0';
  // At most half the slots taken (removed names keep theirs until the table is rebuilt).
  if (2 * listing.starts.size() > listing.slots.size()) {
    RebuildTable(listing);
  } else {
    PlaceInTable(listing, listing.starts.size() - 1);
  }
}

// Calls visit with the index of every name of the listing equal to name in any letter case.
template <class Visit>
void ForEachOfForm(const FolderListing& listing, std::string_view name, Visit visit) {
  if (listing.slots.empty()) return;
  size_t mask = listing.slots.size() - 1;
  for (size_t slot = FoldedHash(name) & mask; listing.slots[slot] != 0; slot = (slot + 1) & mask) {
    size_t index = listing.slots[slot] - 1;
    if (listing.starts[index] != kRemoved && SameNameIgnoringCase(NameAt(listing, index), name)) visit(index);
  }
}

template <class Visit>
void ForEachName(const FolderListing& listing, Visit visit) {
  for (size_t i = 0; i < listing.starts.size(); ++i) {
    if (listing.starts[i] != kRemoved) visit(NameAt(listing, i));
  }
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
  size_t count = 0;
  if (::stat(hostDir.c_str(), &info) != 0 || !ListHostDirectory(hostDir, listing.names, count)) {
    listing = FolderListing{};
    return nullptr;
  }
  listing.hostDir = hostDir;
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  listing.starts.reserve(count);
  for (size_t at = 0; at < listing.names.size(); at = listing.names.find('\0', at) + 1) {
    listing.starts.push_back(static_cast<uint32_t>(at));
  }
  RebuildTable(listing);
  return &listing;
}

// Every name of a listing with its DOS name.
std::vector<FolderName> NamesOf(const FolderListing& listing) {
  std::vector<FolderName> names;
  names.reserve(listing.starts.size() - listing.removed);
  ForEachName(listing, [&](std::string_view host) { names.push_back({std::string(host), ""}); });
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

// Applies a change of the entry called name (made or removed) to a listing.
void NoteEntryIn(FolderListing& listing, const std::string& name, bool exists) {
  bool listed = false;
  ForEachOfForm(listing, name, [&](size_t index) {
    if (listed || NameAt(listing, index) != name) return;
    listed = true;
    if (!exists) {
      listing.starts[index] = kRemoved;
      ++listing.removed;
    }
  });
  if (exists && !listed) AddName(listing, name);
  // A name seen under an alias, or one of an alias's form, renumbers them.
  if (!KeepsHostName(name) || AliasShaped(name)) listing.aliasesKnown = false;
}

}  // namespace

void NoteEntries(const std::string& hostDir, const std::vector<std::string>& names, bool exist) {
  bool anyListing = false;
  for (const FolderListing& listing : listings) anyListing = anyListing || !listing.hostDir.empty();
  if (!anyListing || names.empty()) return;
  struct stat info;
  if (::stat(hostDir.c_str(), &info) != 0) {
    ForgetListings();
    return;
  }
  for (FolderListing& listing : listings) {
    if (listing.hostDir.empty() || listing.device != info.st_dev || listing.inode != info.st_ino) continue;
    for (const std::string& name : names) NoteEntryIn(listing, name, exist);
  }
}

bool NamesInAnyCase(const std::string& hostDir, const std::string& name, Listing wanted,
                    std::vector<FolderName>& candidates) {
  candidates.clear();
  FolderListing* listing = ListingOf(hostDir, wanted);
  if (listing == nullptr) return false;
  ForEachOfForm(*listing, name, [&](size_t index) {
    std::string host(NameAt(*listing, index));
    candidates.push_back({host, host});
  });
  std::sort(candidates.begin(), candidates.end(),
            [](const FolderName& a, const FolderName& b) { return a.host < b.host; });
  // A name of another form needs no aliases.
  if (!AliasShaped(name)) return true;
  KnowAliases(*listing);
  auto alias = listing->hostOfAlias.find(Folded(name));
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

bool HostNamesOfTheRun(const std::string& hostDir, bool (*wanted)(std::string_view), std::vector<std::string>& names) {
  names.clear();
  FolderListing* listing = ListingOf(hostDir, Listing::ofTheRun);
  if (listing == nullptr) return false;
  ForEachName(*listing, [&](std::string_view host) {
    if (wanted(host)) names.emplace_back(host);
  });
  return true;
}

bool HostNamesMatchingOfTheRun(const std::string& hostDir, std::string_view mask, std::vector<std::string>& names) {
  names.clear();
  FolderListing* listing = ListingOf(hostDir, Listing::ofTheRun);
  if (listing == nullptr) return false;
  ForEachName(*listing, [&](std::string_view host) {
    if (MatchesPattern(host, mask)) names.emplace_back(host);
  });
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

void NoteCreated(const std::string& hostPath) { NoteEntries(HostDirName(hostPath), {HostFileName(hostPath)}, true); }

void NoteRemoved(const std::string& hostPath) { NoteEntries(HostDirName(hostPath), {HostFileName(hostPath)}, false); }

void ForgetListings() {
  for (FolderListing& listing : listings) listing = FolderListing{};
}

bool ListedInTheRun(const std::string& hostDir) {
  return std::any_of(listings.begin(), listings.end(),
                     [&](const FolderListing& listing) { return listing.hostDir == hostDir; });
}

bool LooksCheaperThanListing(const std::string& hostDir, size_t looks) {
  constexpr off_t kBytesListedPerLook = 256;
  struct stat info;
  return ::stat(hostDir.c_str(), &info) == 0 && info.st_size > static_cast<off_t>(looks) * kBytesListedPerLook;
}

}  // namespace dos
