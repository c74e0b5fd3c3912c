#include "platform/sevenplus/setoutcome.h"

#include <algorithm>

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

std::string OwnFileName(const SevenPlusRun& run, const std::string& extension) {
  return base::UpperCase(run.base) + "." + extension;
}

// The host path of the rebuilt file, looked up once for all the files that go.
std::string RebuiltHost(const SetState& set) {
  dos::ResolvedPath rebuilt;
  return dos::ResolvePath(RebuiltName(set), rebuilt) == dos::kOk ? rebuilt.host : std::string();
}

void RemoveUnlessRebuilt(const std::string& path, const std::string& rebuiltHost) {
  dos::ResolvedPath resolved;
  if (dos::ResolvePath(path, resolved) != dos::kOk || !resolved.exists || resolved.isDirectory) return;
  if (resolved.host != rebuiltHost) dos::Check(dos::DeleteFile(path));
}

void RemoveUnlessRebuilt(const std::string& path, const SetState& set) { RemoveUnlessRebuilt(path, RebuiltHost(set)); }

void RemoveNumbered(const std::string& directory, const SevenPlusRun& run, char letter,
                    const std::string& rebuiltHost) {
  for (const NumberedFile& file : NumberedFiles(directory, run.base, letter)) {
    RemoveUnlessRebuilt(file.path, rebuiltHost);
  }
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
  if (DecodedBefore(set)) return true;
  if (!run.overwrite && FileExists(RebuiltName(set))) {
    dos::WriteOutLine(RebuiltName(set) + " is there already; nothing decoded (-y overwrites it).");
    return false;
  }
  WriteFileOrStop(RebuiltName(set), set.data, set.stamp);
  EndRebuild(run, set);
  return true;
}

void EndRebuild(const SevenPlusRun& run, const SetState& set) {
  RemoveUnlessRebuilt(MetafileName(run), set);
  RemoveUnlessRebuilt(IndexFileName(run), set);
  dos::WriteOutLine("Decoded " + RebuiltName(set) + ", " + std::to_string(set.size) + " bytes.");
}

void WriteReportAndMetafile(const SevenPlusRun& run, const SetState& set) {
  dos::FileBatch written;
  AddFileOrStop(written, OwnFileName(run, "ERR"), ErrorReportText(ReportOfSet(set)), 0);
  AddFileOrStop(written, MetafileName(run), MetafileBytes(set), 0);
  PlaceFilesOrStop(written);
  DeleteIfPresent(IndexFileName(run));
  dos::WriteOutLine(std::to_string(MissingLineCount(set)) + " of " + std::to_string(set.missing.size()) + " lines of " +
                    set.headerName + " missing; wrote " + OwnFileName(run, "ERR") + " and " + MetafileName(run) + ".");
}

void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set) {
  if (run.removeObsolete) RemoveObsoleteFiles(run, set, NumberedFiles(run.directory, run.base, 'P'));
}

void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set, const std::vector<NumberedFile>& parts) {
  if (!run.removeObsolete) return;
  int partCount = PlanOfSet(set).partCount;
  std::string rebuiltHost = RebuiltHost(set);
  // The first part goes last: a run cut short leaves the set where a scan for its first part
  // finds it again. The others go at once, by the threads of a decode that took them.
  std::string firstPart;
  std::vector<std::string> otherParts;
  for (const NumberedFile& part : parts) {
    if (part.number == 1) firstPart = part.path;
    if (part.number > 1 && part.number <= partCount) otherParts.push_back(part.path);
  }
  auto runner = set.size < dos::kThreadedWorkBytes ? base::RunInOrder : dos::RunTasks;
  dos::Check(dos::DeleteFilesThere(otherParts, rebuiltHost, runner));
  RemoveUnlessRebuilt(run.directory + run.base + ".COR", rebuiltHost);
  RemoveNumbered(run.directory, run, 'C', rebuiltHost);
  RemoveUnlessRebuilt(OwnFileName(run, "ERR"), rebuiltHost);
  RemoveNumbered("", run, 'E', rebuiltHost);
  if (!firstPart.empty()) RemoveUnlessRebuilt(firstPart, rebuiltHost);
  if (partCount == 1) RemoveUnlessRebuilt(run.directory + run.base + ".7PL", rebuiltHost);
}

}  // namespace sevenplus
