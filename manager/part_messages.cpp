/*
 * Turns the part files of a sent file into import messages and tells the SysOp the outcome.
 * QueuePartsAndReport lists the files with PartFilesOf and hands them to QueueFilesAndReport,
 * which appends a message for each one that opens, then the report, and then deletes the queued
 * files. The discard path deletes and reports without queueing. Both paths reset run.partCount,
 * which the report prints. Part names are relative to the current directory, so the change back to
 * the start directory has to come last.
 */
#include "manager/part_messages.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "common/decimal_text.h"
#include "manager/banner.h"
#include "manager/message.h"
#include "manager/text_line.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace manager {

namespace {

// Number and count of a part's first line, as in "go_7+. 001 of 005": the three characters
// ending two before "of" and the three starting three after its start.
void ReadPartNumbers(const std::string& firstLine, std::string& number, std::string& count) {
  // Positions count from 1. In "go_7+. 001 of 005" the "of" starts at 12, so the number is taken
  // from position 8 and the count from position 15.
  long of = base::PositionOf(firstLine, "of");
  number = base::TextFrom(firstLine, of - 4, 3);
  count = base::TextFrom(firstLine, of + 3, 3);
  // Each round takes at most one zero from each text, so either may run out first: "001" becomes
  // "1", "010" becomes "10" and "000" ends up empty.
  while (base::StartsWith(number, "0") || base::StartsWith(count, "0")) {
    if (base::StartsWith(number, "0")) number.erase(0, 1);
    if (base::StartsWith(count, "0")) count.erase(0, 1);
  }
}

std::string PartTitle(const RunState& run, const std::string& partFileName, const std::string& firstLine) {
  if (run.toAuto7p) return partFileName;
  std::string number, count;
  ReadPartNumbers(firstLine, number, count);
  long value = 0;
  // Only the number decides whether the brackets appear; the count is put in as it was found. The
  // example line above gives " [1/5]".
  std::string suffix = common::ReadDecimal(number, false, value) ? " [" + number + "/" + count + "]" : "";
  return "(7+) " + partFileName + suffix;
}

std::string PartRangeLine(const std::string& partRange) {
  if (partRange.empty()) return "";
  long dash = base::PositionOf(partRange, "-");
  if (dash == 0) return "Part : " + partRange;
  // "2-5" gives "Part : 2 to 5"; at most three characters after the dash are kept.
  return "Part : " + base::TextBefore(partRange, "-") + " to " + base::TextFrom(partRange, dash + 1, 3);
}

// failure: the text that says why nothing is sent, or empty.
void WriteReport(const RunState& run, const ManagerConfig& config, const std::string& name,
                 const std::string& failure = "") {
  std::string message = MessageStart("SP " + config.call + " < KAMBU", "Kambu Report.");
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  if (run.corMode) {
    // In COR mode a failure text replaces the whole sentence, so the file's name appears only if
    // that text holds it.
    common::AddMessageLine(
        message, failure.empty() ? "A COR file of " + name + " has been sent to " + run.destination : failure);
  } else if (!failure.empty()) {
    common::AddMessageLine(message, "The file " + name + " will not be sent to : " + run.destination);
    common::AddMessageLine(message, failure);
  } else {
    common::AddMessageLine(message, "The file " + name + " will be sent to : " + run.destination);
  }
  common::AddMessageLine(message, "");
  // Without a part range this adds a second empty line.
  common::AddMessageLine(message, PartRangeLine(run.partRange));
  common::AddMessageLine(message, "Number of 7+ messages : " + std::to_string(run.partCount));
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

}  // namespace

bool WritePartMessage(const RunState& run, const ManagerConfig& config, const std::string& partFileName) {
  dos::DosFile part;
  if (dos::OpenFile(partFileName, dos::OpenMode::Read, part) != dos::kOk) return false;
  std::string line;
  // Read ahead of the others because the title takes its part number from this line, which is
  // still added to the body below.
  common::ReadTextLine(part, line, run.release->lineMax);
  std::string message = MessageStart(run.destination + " < " + config.call, PartTitle(run, partFileName, line));
  if (run.corMode && run.release->corModeBanner) {
    common::AddMessageLine(message, BannerLine(run));
    common::AddMessageLine(message, "");
  }
  common::AddMessageLine(message, line);
  while (common::ReadTextLine(part, line, run.release->lineMax)) common::AddMessageLine(message, line);
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, ErrorFileRequestLine(run, config));
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
  return true;
}

// The set's part files in the current directory, of the kind asked for (any kind without one):
// the entries starting with name's file name up to and including its ".".
std::vector<std::string> PartFilesOf(const RunState& run, const std::string& name, FileKind isKind) {
  std::string directory, fileName;
  dos::SplitLastName(name, directory, fileName);
  long dot = base::PositionOf(fileName, ".");
  // "FOO.ZIP" gives "FOO.": the dot stays in, so that the search finds FOO.P01 but not FOOBAR.P01.
  std::string baseName = base::Cut(dot == 0 ? "" : fileName.substr(0, dot), run.release->lineMax);
  std::string searchPattern = base::Cut(dos::GetCurrentDir() + "\\" + baseName + "*", run.release->lineMax);
  std::vector<std::string> names;
  dos::SearchRec found;
  for (int result = dos::FindFirst(searchPattern, dos::kArchive, found); result == dos::kOk;
       result = dos::FindNext(found)) {
    // The names are gathered before a caller deletes any of these files, so the deletions cannot
    // disturb the running search.
    if (isKind == nullptr || isKind(found.name)) names.push_back(found.name);
  }
  return names;
}

void QueuePartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name, FileKind isKind) {
  QueueFilesAndReport(run, config, name, PartFilesOf(run, name, isKind));
}

void QueueFilesAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                         const std::vector<std::string>& files) {
  run.partCount = 0;
  std::vector<std::string> queued;
  for (const std::string& partFile : files) {
    if (WritePartMessage(run, config, partFile)) queued.push_back(partFile);
    // Counts every file given, also one that could not be opened; only those queued are deleted
    // below.
    ++run.partCount;
  }
  // Has to follow the loop, since the report prints the final run.partCount.
  WriteReport(run, config, name);
  // The messages are committed by the caller, as its last step: a kill before it queues
  // nothing, so that the request sent again queues every part once. The parts may go first,
  // as that request makes them again.
  for (const std::string& partFile : queued) dos::Check(dos::DeleteFile(partFile));
  ChangeToStartDir(run);
}

void DiscardPartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                           const std::string& failure, FileKind isKind) {
  run.partCount = 0;
  // Uses the same selection as queueing, so with isKind the other files of that name stay. It must
  // run before ReportNotSent, which leaves this directory.
  for (const std::string& partFile : PartFilesOf(run, name, isKind)) dos::Check(dos::DeleteFile(partFile));
  ReportNotSent(run, config, name, failure);
}

void ReportNotSent(RunState& run, const ManagerConfig& config, const std::string& name, const std::string& failure) {
  run.partCount = 0;
  WriteReport(run, config, name, failure);
  ChangeToStartDir(run);
}

}  // namespace manager
