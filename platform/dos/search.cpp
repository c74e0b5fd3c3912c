/*
 * Searches a directory by DOS pattern and attributes. FindFirst reads the directory once, filters
 * the names and keeps the matches in the caller's record; FindNext then hands them out one at a
 * time without looking at the host again. A search thus carries its own state, several can run
 * side by side, and changes made on the host in between do not show.
 */
#include "platform/dos/search.h"

#include <algorithm>

#include "platform/dos/datetime.h"
#include "platform/dos/error.h"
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
    if (i >= name.size() || FoldCase(name[i]) != FoldCase(p)) return false;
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

SearchRec MakeRec(const std::string& name, const HostEntry& entry) {
  SearchRec rec;
  rec.name = name;
  rec.attr = AttributesOf(name, entry);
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

int FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& rec) {
  rec = SearchRec{};
  // A search for the volume label alone finds only the label, and host drives have none.
  if (attributes == kVolumeId) return kNoMoreFiles;
  std::string directory, mask;
  SplitLastName(pattern, directory, mask);
  // A pattern that ends in its directory, such as "SUB\", matches every name there.
  if (mask.empty()) mask = "*.*";
  // DOS drops the dots that end a name, in a pattern as in a path: "NAME.P01." is NAME.P01.
  if (mask.find_first_not_of('.') != std::string::npos) {
    while (mask.back() == '.') mask.pop_back();
  }
  ResolvedPath dir;
  if (int error = ResolvePath(directory.empty() ? "." : directory, dir)) return error;
  if (!dir.exists || !dir.isDirectory) return kPathNotFound;

  std::vector<SearchRec> matches;
  if (!dir.parts.empty() && (attributes & kDirectory)) {
    // DOS lists "." and ".." in every directory but the root.
    HostEntry self;
    StatHost(dir.host, self);
    for (const char* dots : {".", ".."}) {
      if (MatchesPattern(dots, mask)) matches.push_back(MakeRec(dots, self));
    }
  }
  std::vector<std::string> names;
  ListHostDirectory(dir.host, names);
  for (const std::string& name : names) {
    if (!MatchesPattern(name, mask)) continue;
    HostEntry entry;
    bool isLink = false;
    if (!LookVisibleEntry(dir.drive, dir.host, name, entry, isLink)) continue;
    SearchRec match = MakeRec(name, entry);
    match.link = isLink;
    if (Wanted(match.attr, attributes)) matches.push_back(std::move(match));
  }
  if (matches.empty()) return kNoMoreFiles;
  // The reversed order lets FindNext take the next match cheaply from the back, still in the order
  // collected.
  std::reverse(matches.begin(), matches.end());
  rec.rest = std::move(matches);
  return FindNext(rec);
}

int FindNext(SearchRec& rec) {
  if (rec.rest.empty()) return kNoMoreFiles;
  SearchRec next = std::move(rec.rest.back());
  rec.rest.pop_back();
  // The fields are moved over singly because assigning the whole record would replace rest and
  // lose the matches still waiting.
  rec.name = std::move(next.name);
  rec.size = next.size;
  rec.time = next.time;
  rec.attr = next.attr;
  rec.link = next.link;
  return kOk;
}

}  // namespace dos
