#include "platform/dos/search.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "base/text.h"
#include "platform/dos/datetime.h"
#include "platform/dos/error.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

bool MatchPart(std::string_view name, std::string_view pattern) {
  size_t i = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < name.size()) ++i;
      continue;
    }
    if (i >= name.size() || base::UpperCaseLetter(name[i]) != base::UpperCaseLetter(p)) return false;
    ++i;
  }
  return i == name.size();
}

void SplitExtension(std::string_view name, std::string_view& base, std::string_view& extension) {
  size_t dot = name.rfind('.');
  // The last dot divides, so "A.B.C" gives "A.B" and "C"; a name whose only dot comes first stays
  // whole as the base.
  if (dot == std::string_view::npos || dot == 0) {
    base = name;
    extension = {};
    return;
  }
  base = name.substr(0, dot);
  extension = name.substr(dot + 1);
}

SearchRec MakeRec(const FolderName& name, const HostEntry& entry) {
  SearchRec rec;
  rec.name = name.dos;
  rec.hostName = name.host;
  rec.attr = AttributesOf(name.host, entry);
  rec.size = entry.isDirectory ? 0 : entry.size;
  rec.time = PackHostTime(entry.modified);
  return rec;
}

bool Wanted(uint8_t entryAttributes, uint8_t asked) {
  // Example: a hidden file (0x22) leaves 0x02 here; asked with 0x10 it is refused, with 0x12 it
  // passes.
  uint8_t special = entryAttributes & (kHidden | kSystemFile | kDirectory);
  return (special & ~asked) == 0;
}

}  // namespace

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::string_view nameBase, nameExt, patternBase, patternExt;
  // Splitting ".." at its last dot would leave "." as the base, so both dot names are taken whole.
  if (name == "." || name == "..") {
    nameBase = name;
  } else {
    SplitExtension(name, nameBase, nameExt);
  }
  SplitExtension(pattern, patternBase, patternExt);
  // An empty extension still matches "*", which is why "*.*" finds "README" and "*.TXT" does not.
  return MatchPart(nameBase, patternBase) && MatchPart(nameExt, patternExt);
}

uint8_t AttributesOf(const std::string& name, const HostEntry& entry) {
  uint8_t attr = entry.isDirectory ? kDirectory : kArchive;
  if (!entry.writable) attr |= kReadOnly;
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= kHidden;
  return attr;
}

namespace {

// A match with the key of its place in name order.
struct Ordered {
  std::string key;
  SearchRec rec;
};

// The matches of a mask among a directory's entries (by their DOS names), in name order.
// A folder that cannot be read is an error (its DOS error), never an empty folder.
DosError ListMatches(const ResolvedPath& dir, const std::string& mask, uint8_t attributes, Listing listing,
                     std::vector<SearchRec>& out) {
  std::vector<Ordered> matches;
  if (!dir.parts.empty() && (attributes & kDirectory)) {
    // DOS lists "." and ".." in every directory but the root.
    HostEntry self;
    StatHost(dir.host, self);
    for (const char* dots : {".", ".."}) {
      if (MatchesPattern(dots, mask)) matches.push_back({NameOrderKey(dots), MakeRec({dots, dots}, self)});
    }
  }
  std::vector<FolderName> names;
  if (!ListFolder(dir.host, listing, names)) return errno != 0 ? ErrorFromHost(errno) : kGeneralFailure;
  for (const FolderName& name : names) {
    if (!MatchesPattern(name.dos, mask)) continue;
    HostEntry entry;
    bool isLink = false;
    if (!LookVisibleEntry(dir.drive, dir.host, name.host, entry, isLink)) continue;
    SearchRec match = MakeRec(name, entry);
    match.link = isLink;
    if (Wanted(match.attr, attributes)) matches.push_back({NameOrderKey(name.dos), std::move(match)});
  }
  std::sort(matches.begin(), matches.end(), [](const Ordered& a, const Ordered& b) {
    return a.key != b.key ? a.key < b.key : a.rec.name < b.rec.name;
  });
  out.reserve(matches.size());
  for (Ordered& match : matches) out.push_back(std::move(match.rec));
  return kOk;
}

// The one entry a mask without wildcards names, found as opening it would find it.
void FindNamed(const ResolvedPath& dir, const std::string& mask, uint8_t attributes, std::vector<SearchRec>& out) {
  FolderName found;
  HostEntry entry;
  bool isLink = false;
  if (!FindDirectoryEntry(dir.drive, dir.host, mask, found, entry, isLink)) return;
  SearchRec match = MakeRec(found, entry);
  match.link = isLink;
  if (Wanted(match.attr, attributes)) out.push_back(std::move(match));
}

// FindFirst from the run's listing of the directory or a fresh one.
DosError FindFirstIn(Listing listing, std::string_view pattern, uint8_t attributes, SearchRec& rec) {
  rec = SearchRec{};
  // A search for the volume label alone finds only the label, and host drives have none.
  if (attributes == kVolumeId) return kNoMoreFiles;
  std::string directory, mask;
  SplitLastName(pattern, directory, mask);
  if (mask.empty()) mask = "*.*";
  // DOS drops the dots that end a name, in a pattern as in a path: "NAME.P01." is NAME.P01.
  bool onlyDots = mask.find_first_not_of('.') == std::string::npos;
  if (!onlyDots) {
    while (mask.back() == '.') mask.pop_back();
  }
  ResolvedPath dir;
  if (DosError error = ResolvePath(directory.empty() ? "." : directory, dir)) return error;
  if (!dir.exists || !dir.isDirectory) return kPathNotFound;

  auto matches = std::make_shared<std::vector<SearchRec>>();
  if (onlyDots || HasWildcard(mask)) {
    if (DosError error = ListMatches(dir, mask, attributes, listing, *matches)) return error;
  } else {
    FindNamed(dir, mask, attributes, *matches);
  }
  if (matches->empty()) return kNoMoreFiles;
  rec.matches = std::move(matches);
  return FindNext(rec);
}

}  // namespace

DosError FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& rec) {
  return FindFirstIn(Listing::fresh, pattern, attributes, rec);
}

DosError FindFirstOfTheRun(std::string_view pattern, uint8_t attributes, SearchRec& rec) {
  return FindFirstIn(Listing::ofTheRun, pattern, attributes, rec);
}

DosError EntriesOfTheRun(std::string_view pattern, std::vector<FolderName>& entries) {
  entries.clear();
  std::string directory, mask;
  SplitLastName(pattern, directory, mask);
  ResolvedPath dir;
  if (DosError error = ResolvePath(directory.empty() ? "." : directory, dir)) return error;
  if (!dir.exists || !dir.isDirectory) return kPathNotFound;
  // An alias matches only a mask whose base has the alias's form or a wildcard: for any other
  // the host names do, with no DOS names given to the folder's names.
  std::string_view maskBase, maskExtension;
  SplitExtension(mask, maskBase, maskExtension);
  if (!HasWildcard(maskBase) && !AliasShaped(maskBase)) {
    std::vector<std::string> hosts;
    if (!HostNamesMatchingOfTheRun(dir.host, mask, hosts)) return errno != 0 ? ErrorFromHost(errno) : kGeneralFailure;
    for (std::string& host : hosts) {
      std::string dos = KeepsHostName(host) ? host : std::string();
      entries.push_back({std::move(host), std::move(dos)});
    }
    return kOk;
  }
  // The names a lookup finds by their host name in any letter case or by their alias; those
  // without a DOS name hold what no DOS name can.
  std::vector<FolderName> names;
  if (!ListFolder(dir.host, Listing::ofTheRun, names)) return errno != 0 ? ErrorFromHost(errno) : kGeneralFailure;
  for (FolderName& name : names) {
    if (MatchesPattern(name.dos, mask) || MatchesPattern(name.host, mask)) entries.push_back(std::move(name));
  }
  return kOk;
}

DosError FindNext(SearchRec& rec) {
  if (rec.matches == nullptr || rec.next >= rec.matches->size()) return kNoMoreFiles;
  const SearchRec& next = (*rec.matches)[rec.next++];
  rec.name = next.name;
  rec.hostName = next.hostName;
  rec.size = next.size;
  rec.time = next.time;
  rec.attr = next.attr;
  rec.link = next.link;
  return kOk;
}

}  // namespace dos
