#include "manager/recovery.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "manager/collector_rules.h"
#include "manager/decode.h"
#include "manager/text_line.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace manager {

namespace {

constexpr int kStartLinesRead = 4;  // the answer line the collector wrote, then the start line

std::vector<std::string> FileNames(const std::string& pattern) {
  std::vector<std::string> names;
  dos::SearchRec found;
  int result = dos::FindFirst(pattern, dos::kArchive, found);
  for (; result == dos::kOk; result = dos::FindNext(found)) names.push_back(found.name);
  // Only an empty folder has no entries; a folder that cannot be read is an error.
  if (result != dos::kNoMoreFiles && result != dos::kFileNotFound) dos::FatalIoError(result);
  return names;
}

// The part count of a saved first part, from its start line; 0 when it has none.
int PartCountOfSavedPart(const RunState& run, const std::string& name) {
  dos::DosFile part;
  dos::Check(dos::OpenFile(name, dos::OpenMode::Read, part));
  std::string line;
  int count = 0;
  for (int i = 0; i < kStartLinesRead && count == 0 && common::ReadTextLine(part, line, run.release->lineMax); ++i) {
    if (IsPartStart(line)) count = PartCountFromStart(line);
  }
  return count;
}

}  // namespace

void DecodeWaitingSets(RunState& run, const ManagerConfig& config) {
  std::vector<std::string> firstParts = FileNames("*.P01");
  for (const std::string& single : FileNames("*.7PL")) firstParts.push_back(single);
  for (const std::string& name : firstParts) {
    // A set that waits for its correction file is no complete one; one that this run tried
    // has had its outcome.
    if (dos::FileExists(MetafileOfSet(name, run.release->lineMax)) || !dos::FileExists(name)) continue;
    std::string base = base::TextBefore(name, ".");
    if (std::any_of(run.decodedSets.begin(), run.decodedSets.end(),
                    [&](const std::string& tried) { return dos::SameNameIgnoringCase(tried, base); })) {
      continue;
    }
    int count = PartCountOfSavedPart(run, name);
    bool single = dos::SameNameIgnoringCase(base::TextAfter(name, "."), "7PL");
    if (count == 0 || (count == 1) != single) continue;
    run.partCount = count;
    if (!SetComplete(run, name)) continue;
    // Nobody to answer: the message that brought the set is gone.
    run.destination.clear();
    run.titlePrefix.clear();
    run.toAuto7p = false;
    dos::WriteOut("***** " + name + "...Waiting ...");
    DecodeSet(run, config, name);
  }
}

void FinishCutShortWork(RunState& run, const ManagerConfig& config) {
  dos::Check(dos::RemoveStaleTemporaries(""));
  if (dos::DirectoryExists("7PTEMP")) dos::Check(dos::RemoveStaleTemporaries("7PTEMP"));
  ResumeDecode(run, config);
}

}  // namespace manager
