// The entries of one directory search, in the search's name order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/search.h"

namespace command {

// Every match of pattern with the attributes, in the layer's name order ("." and ".." first,
// then by name whatever its letter case). 0 with no entries when nothing matches; the search's
// DOS error otherwise.
int SortedEntries(std::string_view pattern, uint8_t attributes, std::vector<dos::SearchRec>& entries);

struct Subdirectory {
  std::string path;
  bool link = false;  // a host link: shown, never walked into
};

// The subdirectories of a directory, without "." and "..".
int Subdirectories(const std::string& directory, std::vector<Subdirectory>& subdirectories);

// Whether a name on a command line means a directory: a drive ("D:"), a name ending in "\",
// or an existing directory.
bool NamesDirectory(const std::string& named);

bool IsDotEntry(const dos::SearchRec& entry);
bool IsDirectoryEntry(const dos::SearchRec& entry);

}  // namespace command
