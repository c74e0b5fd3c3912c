#include "platform/sevenplus/reportcommand.h"

#include "platform/dos/dos.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/setfiles.h"

namespace sevenplus {

namespace {

bool EndsLikeADirectory(const std::string& dosPath) {
  return dosPath.empty() || dosPath.back() == '\\' || dosPath.back() == '/' || dosPath.back() == ':';
}

// Whether a file found by a search went out under a header name: named by its host name, or
// by its alias.
bool SentUnder(const dos::SearchRec& rec, const std::string& headerName) {
  return NamesForFile(rec.hostName).headerName == headerName ||
         NamesForFoundFile(rec.name, rec.hostName).headerName == headerName;
}

// A report without the full name (left out where its line would grow too long): the one file
// of the directory that has the report's 8.3 name as its 7plus name, and its size.
bool OnlyFileOfReport(const std::string& directory, const ErrorReport& report, std::string& path) {
  int found = 0;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(directory + "*.*", 0, rec); error == dos::kOk; error = dos::FindNext(rec)) {
    if (rec.size != report.size || !SentUnder(rec, report.headerName)) continue;
    path = directory + rec.name;
    ++found;
  }
  return found == 1;
}

// The original: the second name itself when it names a file; in the directory it names
// (or the current one), the report's full name, else the only file that fits the report,
// else its 8.3 name.
std::string OriginalPath(const SevenPlusRun& run, const ErrorReport& report) {
  std::string directory = run.secondName;
  if (!EndsLikeADirectory(directory)) {
    if (!dos::DirectoryExists(directory)) return directory;
    directory += "\\";
  }
  if (!report.fullName.empty() && FileExists(directory + report.fullName)) {
    return directory + report.fullName;
  }
  std::string only;
  if (report.fullName.empty() && OnlyFileOfReport(directory, report, only)) return only;
  return directory + LowerCaseAscii(report.headerName);
}

}  // namespace

int ReportCommand(const SevenPlusRun& run) {
  if (!FileExists(run.name)) return Refuse("Error report " + run.name + " not found.", kExitNotFound);
  ErrorReport report;
  switch (ReadErrorReport(ReadFileOrStop(run.name), report)) {
    case ReportProblem::noReportLine: return Refuse(run.name + " is no 7plus error report.", kExitBadReport);
    case ReportProblem::crcMismatch:
      return Refuse(run.name + " fails its CRC; it was damaged on the way.", kExitBadReport);
    case ReportProblem::none: break;
  }
  std::string originalPath = OriginalPath(run, report);
  dos::SearchRec original;
  if (!FileExists(originalPath) || dos::FindFirst(originalPath, 0, original) != dos::kOk) {
    return Refuse("Original " + originalPath + " not found.", kExitNotFound);
  }
  if (report.stamp != 0 && report.stamp != original.time) {
    dos::WriteOutLine("Warning: " + originalPath + " has changed since it was sent.");
  }
  std::vector<OutputFile> files;
  switch (BuildCorrection(report, ReadFileOrStop(originalPath), original.time, files)) {
    case CorrectionProblem::emptyOriginal:
      return Refuse("Original " + originalPath + " is empty; nothing written.", kExitEmptyFile);
    case CorrectionProblem::sizeDiffers:
      return Refuse("Original " + originalPath + " is not the size the report names; nothing written.",
                    kExitSizeDiffers);
    case CorrectionProblem::none: break;
  }
  dos::FileBatch written;
  for (const OutputFile& file : files) AddFileOrStop(written, file.name, file.text, 0);
  PlaceFilesOrStop(written);
  dos::WriteOutLine("Correction file " + files.front().name + " written" +
                    (files.size() > 1 ? " with " + std::to_string(files.size() - 1) + " more." : "."));
  return kExitOk;
}

}  // namespace sevenplus
