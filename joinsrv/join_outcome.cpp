#include "joinsrv/join_outcome.h"

#include <algorithm>

#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "platform/sevenplus/names.h"

namespace joinsrv {

namespace {

// A file that the join wrote: not there before, or there with another size or time.
bool Written(const FolderEntry& entry, const std::vector<FolderEntry>& before) {
  return std::none_of(before.begin(), before.end(), [&](const FolderEntry& old) {
    return dos::SameNameIgnoringCase(old.name, entry.name) && old.size == entry.size && old.time == entry.time;
  });
}

}  // namespace

std::vector<FolderEntry> CurrentDirFiles() {
  std::vector<FolderEntry> files;
  dos::SearchRec found;
  for (int result = dos::FindFirst("*.*", dos::kReadOnly | dos::kHidden | dos::kSystemFile | dos::kArchive, found);
       result == dos::kOk; result = dos::FindNext(found)) {
    if ((found.attr & dos::kDirectory) == 0) files.push_back({found.name, found.size, found.time});
  }
  return files;
}

std::vector<std::string> JoinOutcome(const std::string& base, int exitCode, const std::vector<FolderEntry>& before,
                                     const std::vector<FolderEntry>& after) {
  std::vector<std::string> decoded;
  std::string report;
  for (const FolderEntry& entry : after) {
    if (!Written(entry, before)) continue;
    if (dos::SameNameIgnoringCase(entry.name, base + ".ERR")) report = entry.name;
    // No part of the set lies here, so only its error report, metafile and index count.
    if (!sevenplus::IsFileOfSet(entry.name, base, 0)) decoded.push_back("<7PL>  Decoded " + entry.name);
  }
  if (!report.empty()) return {"<7PL>  Not decoded, error report " + report};
  std::string code = "exit code " + std::to_string(exitCode);
  if (exitCode != 0) return {"<7PL>  Not decoded, " + code};
  if (decoded.empty()) return {"<7PL>  No file made, " + code};
  return decoded;
}

}  // namespace joinsrv
