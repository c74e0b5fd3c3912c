/*
 * Collects the matches of a directory search and sorts them, so that listings do not depend on
 * host order. Subdirectories builds on SortedEntries and keeps only real directories; the small
 * tests at the end classify names and entries for it and for the commands.
 */
#include "platform/command/entries.h"

#include <algorithm>

#include "common/text.h"
#include "platform/command/drivename.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace command {

namespace {

int Rank(const dos::SearchRec& entry) {
  if (entry.name == ".") return 0;
  if (entry.name == "..") return 1;
  return 2;
}

bool Before(const dos::SearchRec& a, const dos::SearchRec& b) {
  if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
  std::string upperA = UpperCase(a.name), upperB = UpperCase(b.name);
  // Names that differ only in letter case, possible on some hosts, fall through to an exact
  // comparison, which keeps their order fixed.
  if (upperA != upperB) return upperA < upperB;
  return a.name < b.name;
}

}  // namespace

int SortedEntries(std::string_view pattern, uint8_t attributes, std::vector<dos::SearchRec>& entries) {
  entries.clear();
  dos::SearchRec rec;
  int error = dos::FindFirst(pattern, attributes, rec);
  while (error == dos::kOk) {
    dos::SearchRec entry = rec;
    // Only the copy loses rest; rec stays untouched because FindNext continues from it.
    entry.rest.clear();
    entries.push_back(std::move(entry));
    error = dos::FindNext(rec);
  }
  // Running out of matches is the normal end. After another error, entries may hold a partial,
  // unsorted list.
  if (error != dos::kNoMoreFiles) return error;
  std::sort(entries.begin(), entries.end(), Before);
  return dos::kOk;
}

int Subdirectories(const std::string& directory, std::vector<Subdirectory>& subdirectories) {
  subdirectories.clear();
  std::vector<dos::SearchRec> entries;
  if (int error = SortedEntries(dos::JoinPath(directory, "*.*"), dos::kDirectory, entries)) return error;
  for (const dos::SearchRec& entry : entries) {
    if (IsDirectoryEntry(entry) && !IsDotEntry(entry)) subdirectories.push_back({dos::JoinPath(directory, entry.name), entry.link});
  }
  return dos::kOk;
}


bool NamesDirectory(const std::string& named) {
  // A drive word counts even when the drive is not mapped.
  return IsDriveWord(named) || (!named.empty() && named.back() == '\\') || dos::DirectoryExists(named);
}

bool IsDotEntry(const dos::SearchRec& entry) { return entry.name == "." || entry.name == ".."; }

bool IsDirectoryEntry(const dos::SearchRec& entry) { return (entry.attr & dos::kDirectory) != 0; }

}  // namespace command
