/*
 * Finishes a run in one of two ways and clears up after it. WriteRebuiltFile stores set.data under
 * RebuiltName and lets EndRebuild drop the metafile and index, while WriteReportAndMetafile saves
 * an unfinished set and asks for its missing lines. RemoveObsoleteFiles deletes the set's input
 * files if the run asks for that. Deletions that go through a list of paths also pass the rebuilt
 * file's host path, so that this file is spared even when its name is on the list.
 */
#include "platform/sevenplus/setoutcome.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "platform/dos/dos.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/rebuiltname.h"
#include "platform/sevenplus/setfiles.h"

namespace sevenplus {

namespace {

// The result has no folder part, so these files lie in the current folder, while part files are
// looked for in run.directory.
std::string OwnFileName(const SevenPlusRun& run, const std::string& extension) {
  return base::UpperCase(run.base) + "." + extension;
}

// The host path of the rebuilt file, looked up once for all the files that go.
std::string RebuiltHost(const SetState& set) {
  dos::ResolvedPath rebuilt;
  return dos::ResolvePath(RebuiltName(set), rebuilt) == dos::kOk ? rebuilt.host : std::string();
}

// The files of paths that are there, in their order, but the rebuilt one (at rebuiltHost).
void RemoveInOrder(const std::vector<std::string>& paths, const std::string& rebuiltHost) {
  dos::Check(dos::DeleteFilesThere(paths, rebuiltHost, base::RunInOrder));
}

// A name that the run's listing has no entry for is no file there, and is not looked up.
void AddIfAmong(const std::vector<dos::FolderName>& entries, const std::string& directory, const std::string& name,
                std::vector<std::string>& paths) {
  if (MayBeAmong(entries, name)) paths.push_back(directory + name);
}

}  // namespace

bool RefuseSetFileName(const SevenPlusRun& run, const SetState& set) {
  if (!IsFileOfSet(RebuiltName(set), run.base, PlanOfSet(set).partCount)) return false;
  dos::WriteOutLine(RebuiltName(set) + " is named like a file of this set; the set is not decoded.");
  return true;
}

std::string MetafileName(const SevenPlusRun& run) { return OwnFileName(run, "7MF"); }

std::string IndexFileName(const SevenPlusRun& run) { return OwnFileName(run, "7IX"); }

bool DecodedBefore(const SetState& set) {
  std::string there;
  if (!FileExists(RebuiltName(set)) || dos::ReadWholeFile(RebuiltName(set), there) != dos::kOk) return false;
  // The size is compared first, which keeps the offsets below inside the bytes just read. They are
  // used without set.dataStart, so set.data has to hold the whole set from byte 0.
  if (there.size() != set.size) return false;
  for (std::size_t line = 0; line < set.missing.size(); ++line) {
    if (set.missing[line]) continue;
    std::size_t offset = line * kBytesPerLine;
    std::size_t count = std::min<std::size_t>(kBytesPerLine, set.size - offset);
    if (there.compare(offset, count, set.data, offset, count) != 0) return false;
  }
  dos::WriteOutLine(RebuiltName(set) + " is there already, decoded from this set.");
  return true;
}

bool WriteRebuiltFile(const SevenPlusRun& run, const SetState& set) {
  // Asked before the overwrite test, so a file that already holds the set counts as success
  // without -y.
  if (DecodedBefore(set)) return true;
  if (!run.overwrite && FileExists(RebuiltName(set))) {
    dos::WriteOutLine(RebuiltName(set) + " is there already; nothing decoded (-y overwrites it).");
    return false;
  }
  WriteFileOrStop(RebuiltName(set), set.data, set.stamp);
  // The metafile may go only now that the file is in place; had the write failed, the lines it
  // keeps would still be needed.
  EndRebuild(run, set);
  return true;
}

void EndRebuild(const SevenPlusRun& run, const SetState& set) {
  std::vector<dos::FolderName> here = EntriesOfBase("", run.base);
  std::vector<std::string> obsolete;
  AddIfAmong(here, "", MetafileName(run), obsolete);
  AddIfAmong(here, "", IndexFileName(run), obsolete);
  if (!obsolete.empty()) RemoveInOrder(obsolete, RebuiltHost(set));
  dos::WriteOutLine("Decoded " + RebuiltName(set) + ", " + std::to_string(set.size) + " bytes.");
}

void WriteReportAndMetafile(const SevenPlusRun& run, const SetState& set) {
  dos::FileBatch written;
  AddFileOrStop(written, OwnFileName(run, "ERR"), ErrorReportText(ReportOfSet(set)), 0);
  AddFileOrStop(written, MetafileName(run), MetafileBytes(set), 0);
  PlaceFilesOrStop(written);
  // An index left here would belong to the metafile just replaced.
  DeleteIfPresent(IndexFileName(run));
  dos::WriteOutLine(std::to_string(MissingLineCount(set)) + " of " + std::to_string(set.missing.size()) + " lines of " +
                    set.headerName + " missing; wrote " + OwnFileName(run, "ERR") + " and " + MetafileName(run) + ".");
}

void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set) {
  // The flag is tested here too, so that no folder search runs when nothing is to be removed.
  if (run.removeObsolete) RemoveObsoleteFiles(run, set, NumberedFiles(run.directory, run.base, 'P'));
}

void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set, const std::vector<NumberedFile>& parts) {
  if (!run.removeObsolete) return;
  int partCount = PlanOfSet(set).partCount;
  // The first part goes last: a run cut short leaves the set where a scan for its first part
  // finds it again. The others go at once, by the threads of a decode that took them.
  std::string firstPart;
  std::vector<std::string> otherParts;
  for (const NumberedFile& part : parts) {
    if (part.number == 1) firstPart = part.path;
    // Numbers above the set's count are left alone: with partCount 3, P02 and P03 go and P04
    // stays.
    if (part.number > 1 && part.number <= partCount) otherParts.push_back(part.path);
  }
  std::string rebuiltHost = RebuiltHost(set);
  auto runner = set.size < dos::kThreadedWorkBytes ? base::RunInOrder : dos::RunTasks;
  dos::Check(dos::DeleteFilesThere(otherParts, rebuiltHost, runner));
  std::vector<dos::FolderName> partsThere = EntriesOfBase(run.directory, run.base);
  // With the parts in the current folder, one listing serves both.
  std::vector<dos::FolderName> here = run.directory.empty() ? partsThere : EntriesOfBase("", run.base);
  std::vector<std::string> rest;
  AddIfAmong(partsThere, run.directory, run.base + ".COR", rest);
  std::ranges::move(NumberedAmong(partsThere, run.directory, run.base, 'C'), std::back_inserter(rest));
  AddIfAmong(here, "", OwnFileName(run, "ERR"), rest);
  std::ranges::move(NumberedAmong(here, "", run.base, 'E'), std::back_inserter(rest));
  // RemoveInOrder keeps this order, so part 1 goes after the other parts, the correction files and
  // the reports.
  if (!firstPart.empty()) rest.push_back(firstPart);
  if (partCount == 1) AddIfAmong(partsThere, run.directory, run.base + ".7PL", rest);
  RemoveInOrder(rest, rebuiltHost);
}

}  // namespace sevenplus
