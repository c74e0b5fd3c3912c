// Directory search by DOS pattern and attribute. A search delivers its matches in name order
// ("." and ".." first, then by name whatever its letter case), the same on every host: DOS
// listed a directory in the order its files were made, which for files made in sequence (the
// parts of a set, P01, P02, ...) is name order, while a host directory lists in an order of its
// own (hash order).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/aliases.h"
#include "platform/dos/error.h"

namespace dos {

enum Attribute : uint8_t {
  kReadOnly = 0x01,
  kHidden = 0x02,
  kSystemFile = 0x04,
  kVolumeId = 0x08,
  kDirectory = 0x10,
  kArchive = 0x20,
  kAnyFile = 0x3F,
};

struct SearchRec {
  std::string name;      // the DOS name: the host name as stored, or its 8.3 alias
  std::string hostName;  // the name as the host stores it (the long name of an alias)
  uint64_t size = 0;
  uint32_t time = 0;  // packed date-time
  uint8_t attr = 0;
  // The entry is a host symbolic link (inside the drive, or it would not be found): a walk of
  // the tree, as DIR /S and TREE make, does not descend into it.
  bool link = false;
  // Every match of the search, shared by the copies of the record, and the next one to deliver:
  // copying a record costs the same whatever the size of the directory.
  std::shared_ptr<const std::vector<SearchRec>> matches;
  size_t next = 0;
};

// Finds the first entry of a directory that matches the last name of pattern; 18 when none,
// 3 when the directory is missing, 15 for an unmapped drive. A last name without wildcards
// finds the entry that opening it would open (the exact host name first, then in any letter
// case) and lists no directory for it. Ordinary and read-only files are
// always found; hidden files and directories only when attributes ask for them. A search for
// the volume label alone (kVolumeId) finds nothing: host drives have no label.
DosError FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& rec);
// FindFirst from the run's listing of the directory (made by its first search or any-case
// lookup, kept up to date with the layer's own creates, renames and deletes): for a short run
// that searches one directory several times and no other program changes meanwhile, one
// listing of a directory of thousands of entries instead of one per search.
DosError FindFirstOfTheRun(std::string_view pattern, uint8_t attributes, SearchRec& rec);
// The entries of a directory whose host name or DOS name matches the last name of pattern, from
// the run's listing (as FindFirstOfTheRun) and with no look at any of them: every entry that
// opening a name the pattern matches could find is among them, so that a name none of them holds
// needs no lookup (what each one is, and whether it can be seen, is left to the lookup). A name
// seen under an alias that the mask cannot match comes with no DOS name. 3 when the directory
// is missing.
DosError EntriesOfTheRun(std::string_view pattern, std::vector<FolderName>& entries);
// The next match; 18 when there are no more.
DosError FindNext(SearchRec& rec);

// The DOS 8.3 match: name and extension are matched separately, "*" ends a part, "?" matches
// one character or none at the end of a part, letters match whatever their case.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Whether a name holds a wildcard (* or ?), so that it names a pattern rather than one entry.
bool HasWildcard(std::string_view name);

}  // namespace dos
