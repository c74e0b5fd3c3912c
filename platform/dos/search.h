// Directory search by DOS pattern and attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/hostpath.h"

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
  std::string name;  // the host name as stored
  uint64_t size = 0;
  uint32_t time = 0;  // packed date-time
  uint8_t attr = 0;
  // The entry is a host symbolic link (inside the drive, or it would not be found): a walk of
  // the tree, as DIR /S and TREE make, does not descend into it.
  bool link = false;
  // The matches not yet delivered.
  std::vector<SearchRec> rest;
};

// Finds the first entry of a directory that matches the last name of pattern; 18 when none,
// 3 when the directory is missing, 15 for an unmapped drive. Ordinary and read-only files are
// always found; hidden files and directories only when attributes ask for them. A search for
// the volume label alone (kVolumeId) finds nothing: host drives have no label.
int FindFirst(std::string_view pattern, uint8_t attributes, SearchRec& rec);
// The next match; 18 when there are no more.
int FindNext(SearchRec& rec);

// The DOS 8.3 match: name and extension are matched separately, "*" ends a part, "?" matches
// one character or none at the end of a part, letters match whatever their case.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Whether a name holds a wildcard (* or ?), so that it names a pattern rather than one entry.
bool HasWildcard(std::string_view name);

// The DOS attributes of a host entry called name.
uint8_t AttributesOf(const std::string& name, const HostEntry& entry);

}  // namespace dos
