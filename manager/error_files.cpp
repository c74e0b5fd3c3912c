#include "manager/error_files.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "manager/banner.h"
#include "manager/collector.h"
#include "manager/collector_rules.h"
#include "manager/message.h"
#include "manager/part_messages.h"
#include "manager/run_encoder.h"
#include "manager/text_line.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace manager {

bool HasAddressee(const RunState& run, const std::string& name, const std::string& what) {
  if (run.destination.empty()) {
    dos::WriteOutLine("***** " + name + "...No route line, " + what + " !");
    return false;
  }
  if (base::StartsWith(run.destination, "SP  @ ")) {
    dos::WriteOutLine("***** " + name + "...No addressee, " + what + " !");
    return false;
  }
  if (common::HoldsControlCharacter(run.destination) || common::HoldsControlCharacter(run.titlePrefix)) {
    dos::WriteOutLine("***** " + name + "...Header text would end or cut the message, " + what + " !");
    return false;
  }
  return true;
}

void SendErrorFile(const RunState& run, const ManagerConfig& config, const std::string& name) {
  if (!HasAddressee(run, name, "not sent")) return;
  std::string title = run.toAuto7p ? run.titlePrefix + name : "(7+) " + name;
  std::string message = MessageStart(run.destination + " < " + config.call, title);
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  dos::DosFile errorFile;
  dos::Check(dos::OpenFile(name, dos::OpenMode::Read, errorFile));
  std::string line;
  bool fits = true;
  while (common::ReadTextLine(errorFile, line, run.release->lineMax)) {
    fits = fits && common::FitsImportMessage(line);
    common::AddMessageLine(message, line);
  }
  // The report carries text of the set that arrived (its full name): it must not end or cut
  // the message. Like an answer without an addressee, it stays.
  if (!fits) {
    dos::WriteOutLine("***** " + name + "...A line would end or cut the message, not sent !");
    return;
  }
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "Send COR-File to " + config.call + " @ " + config.homeBbs);
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
  CommitMessages(run);
  dos::Check(dos::DeleteFile(name));
}

namespace {

// "" when the correction file was made (made: the correction files that were not there
// before) and every line of what goes out can be copied into a part message; otherwise the
// report line that says why none goes out.
std::string CorrectionFailure(const RunState& run, const EncoderOutcome& outcome, const std::vector<std::string>& made,
                              const std::vector<std::string>& queued) {
  std::string notMade = "The COR file of " + run.reportName + " could not be made (";
  if (std::string missing = EncoderMissingText(outcome); !missing.empty()) {
    dos::WriteOutLine(EncoderFailureText(outcome));
    return notMade + missing + ").";
  }
  if (outcome.exitCode != 0 || made.empty()) return notMade + "exit code " + std::to_string(outcome.exitCode) + ").";
  return UnfitFileText(queued, run.release->lineMax);
}

// The files of the names that were not among before.
std::vector<std::string> NotAmong(const std::vector<std::string>& names, const std::vector<std::string>& before) {
  std::vector<std::string> rest;
  for (const std::string& name : names) {
    if (!dos::HoldsNameIgnoringCase(before, name)) rest.push_back(name);
  }
  return rest;
}

}  // namespace

void AnswerErrorReport(RunState& run, const ManagerConfig& config) {
  // Sent files are looked up only directly in the work directory.
  if (!IsPlainName(run.reportName) || !dos::FileExists(config.workDir + run.reportName)) return;
  if (!HasAddressee(run, run.receivedName, "not answered")) return;
  // A work directory made full from a relative one can outgrow the line; cut, the tail would
  // name another file.
  std::string encoderArgs = run.receivedName + " " + config.workDir + run.reportName;
  if (encoderArgs.size() > run.release->lineMax) {
    dos::WriteOutLine("***** " + run.receivedName + "...Path too long, not answered !");
    return;
  }
  const std::string answerDir = run.release->correctionDir;
  bool inManagerDir = answerDir == kManagerDir;
  // The manager directory holds what other stations sent, so a file of the name there (such as
  // the error file of a failed decode that was held back) may be a stranger's doing: that
  // must not end the run on every hand-over of the incoming file.
  if (inManagerDir && dos::FileExists(answerDir + "\\" + run.receivedName)) {
    dos::WriteOutLine("***** " + run.receivedName + "...Already exist, not answered !");
    return;
  }
  // In the station's own temporary directory an error file of the name was kept when its
  // correction file could not be made, or is the leftover of an answer that a kill cut short:
  // the one received now asks again, and takes its place.
  if (!inManagerDir && dos::FileExists(answerDir + "\\" + run.receivedName)) {
    dos::Check(dos::DeleteFile(answerDir + "\\" + run.receivedName));
  }
  dos::Check(dos::RenameFileDurably(kBlockInHand, answerDir + "\\" + run.receivedName));
  run.answeredReport = true;
  dos::Check(dos::ChangeDir(answerDir));
  // There, correction files of the name are what a kill left of an earlier answer.
  if (!inManagerDir) {
    for (const std::string& file : PartFilesOf(run, run.reportName, IsCorrectionFilePart)) {
      dos::Check(dos::DeleteFile(file));
    }
  }
  dos::WriteOutLine("***** " + run.receivedName + "...Save...Send COR File...");
  // In the manager directory only the correction file goes out, a received set of the same
  // name stays, and a received 7PLUS.EXE is never run.
  run.encoderArgs = encoderArgs;
  // In the manager directory a correction file of the name may be one received for a set:
  // only the ones this run made are its.
  std::vector<std::string> before = PartFilesOf(run, run.reportName, IsCorrectionFilePart);
  EncoderOutcome outcome = inManagerDir ? RunEncoderFromPath(run) : RunEncoder(run);
  run.corMode = true;
  std::vector<std::string> made = NotAmong(PartFilesOf(run, run.reportName, IsCorrectionFilePart), before);
  // The station's own temporary directory sends every file of the name but the error file.
  std::vector<std::string> queued =
      inManagerDir ? made : NotAmong(PartFilesOf(run, run.reportName), {run.receivedName});
  std::string failure = CorrectionFailure(run, outcome, made, queued);
  if (failure.empty()) {
    dos::Check(dos::DeleteFile(run.receivedName));
    QueueFilesAndReport(run, config, run.reportName, queued);
  } else {
    // The error file stays for a later run; what this run made of the correction goes.
    for (const std::string& file : made) dos::Check(dos::DeleteFile(file));
    ReportNotSent(run, config, run.reportName, failure);
  }
  dos::Check(dos::ChangeDir(kManagerDir));
}

}  // namespace manager
