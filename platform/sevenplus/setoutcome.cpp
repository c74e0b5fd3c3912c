#include "platform/sevenplus/setoutcome.h"

#include "common/text.h"
#include "platform/dos/dos.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/setfiles.h"

namespace sevenplus {

namespace {

std::string OwnFileName(const SevenPlusRun& run, const std::string& extension) {
  return UpperCase(run.base) + "." + extension;
}

void RemoveUnlessRebuilt(const std::string& path, const SetState& set) {
  if (!SameFile(path, set.headerName)) DeleteIfPresent(path);
}

void RemoveNumbered(const std::string& directory, const SevenPlusRun& run, char letter,
                    const SetState& set) {
  for (const NumberedFile& file : NumberedFiles(directory, run.base, letter)) {
    RemoveUnlessRebuilt(file.path, set);
  }
}

}  // namespace

bool RefuseSevenPlusName(const SetState& set) {
  if (!IsSevenPlusFileName(set.headerName)) return false;
  dos::WriteOutLine(set.headerName + " is named like a 7plus file; the set is not decoded.");
  return true;
}

std::string MetafileName(const SevenPlusRun& run) { return OwnFileName(run, "7MF"); }

std::string IndexFileName(const SevenPlusRun& run) { return OwnFileName(run, "7IX"); }

bool WriteRebuiltFile(const SevenPlusRun& run, const SetState& set) {
  if (!run.overwrite && FileExists(set.headerName)) {
    dos::WriteOutLine(set.headerName + " is there already; nothing decoded (-y overwrites it).");
    return false;
  }
  WriteFileOrStop(set.headerName, set.data, set.stamp);
  RemoveUnlessRebuilt(MetafileName(run), set);
  RemoveUnlessRebuilt(IndexFileName(run), set);
  dos::WriteOutLine("Decoded " + set.headerName + ", " + std::to_string(set.size) + " bytes.");
  return true;
}

void WriteReportAndMetafile(const SevenPlusRun& run, const SetState& set) {
  WriteFileOrStop(OwnFileName(run, "ERR"), ErrorReportText(ReportOfSet(set)), 0);
  WriteFileOrStop(MetafileName(run), MetafileBytes(set), 0);
  DeleteIfPresent(IndexFileName(run));
  dos::WriteOutLine(std::to_string(MissingLineCount(set)) + " of " + std::to_string(set.missing.size()) +
                    " lines of " + set.headerName + " missing; wrote " + OwnFileName(run, "ERR") +
                    " and " + MetafileName(run) + ".");
}

void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set) {
  if (!run.keep) return;
  int partCount = PlanOfSet(set).partCount;
  for (const NumberedFile& part : NumberedFiles(run.directory, run.base, 'P')) {
    if (part.number <= partCount) RemoveUnlessRebuilt(part.path, set);
  }
  if (partCount == 1) RemoveUnlessRebuilt(run.directory + run.base + ".7PL", set);
  RemoveUnlessRebuilt(run.directory + run.base + ".COR", set);
  RemoveNumbered(run.directory, run, 'C', set);
  RemoveUnlessRebuilt(OwnFileName(run, "ERR"), set);
  RemoveNumbered("", run, 'E', set);
}

}  // namespace sevenplus
