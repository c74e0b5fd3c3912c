/*
 * Runs a directory search to its end and gathers the matches in a list, beside small tests on
 * names and entries. Subdirectories filters what SortedEntries gives it. Both empty the caller's
 * vector first, so nothing from an earlier use remains.
 */
#include "platform/command/entries.h"

#include "base/text.h"
#include "platform/command/drivename.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace command {

int SortedEntries(std::string_view pattern, uint8_t attributes, std::vector<dos::SearchRec>& entries) {
  entries.clear();
  dos::SearchRec rec;
  int error = dos::FindFirst(pattern, attributes, rec);
  while (error == dos::kOk) {
    entries.push_back(rec);
    // Only the stored copy is cleared; rec stays whole for the FindNext below.
    entries.back().matches = nullptr;
    error = dos::FindNext(rec);
  }
  // Running out of matches is how a good search ends. After another error the entries found so far
  // stay in the list.
  return error == dos::kNoMoreFiles ? dos::kOk : error;
}

int Subdirectories(const std::string& directory, std::vector<Subdirectory>& subdirectories) {
  subdirectories.clear();
  std::vector<dos::SearchRec> entries;
  if (int error = SortedEntries(dos::JoinPath(directory, "*.*"), dos::kDirectory, entries)) return error;
  for (const dos::SearchRec& entry : entries) {
    // A search with the directory attribute gives plain files too.
    if (IsDirectoryEntry(entry) && !IsDotEntry(entry))
      subdirectories.push_back({dos::JoinPath(directory, entry.name), entry.link});
  }
  return dos::kOk;
}

bool NamesDirectory(const std::string& named) {
  return IsDriveWord(named) || (!named.empty() && named.back() == '\\') || dos::DirectoryExists(named);
}

bool IsDotEntry(const dos::SearchRec& entry) { return entry.name == "." || entry.name == ".."; }

bool IsDirectoryEntry(const dos::SearchRec& entry) { return (entry.attr & dos::kDirectory) != 0; }

}  // namespace command
