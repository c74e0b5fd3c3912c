#include "platform/sevenplus/decodecommand.h"

#include <deque>

#include "platform/dos/dos.h"
#include "platform/sevenplus/correctcommand.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/problemtexts.h"
#include "platform/sevenplus/rebuiltfile.h"
#include "platform/sevenplus/rebuiltname.h"
#include "platform/sevenplus/setfiles.h"
#include "platform/sevenplus/setoutcome.h"

namespace sevenplus {

namespace {

constexpr std::size_t kBatchBytes = 512 * 1024;

// The part files of the set: NAME.P01 ... (numbered) when there are any, else NAME.7PL; bytes
// is the size of the numbered ones (a .7PL is one part, too little for threads). Only the files
// that the run's listing of their folder holds (entries) are looked for.
std::vector<std::string> FindPartFiles(const SevenPlusRun& run, const std::vector<dos::FolderName>& entries,
                                       std::vector<NumberedFile>& numbered, std::uint64_t& bytes) {
  std::vector<std::string> paths;
  bytes = 0;
  if (!NumberedAmong(entries, run.directory, run.base, 'P').empty()) {
    numbered = NumberedFiles(run.directory, run.base, 'P');
  }
  for (const NumberedFile& part : numbered) {
    paths.push_back(part.path);
    bytes += part.size;
  }
  std::string single = run.directory + run.base + ".7PL";
  if (paths.empty() && MayBeAmong(entries, run.base + ".7PL") && FileExists(single)) paths.push_back(single);
  return paths;
}

}  // namespace

int DecodeCommand(const SevenPlusRun& run) {
  std::vector<dos::FolderName> here = EntriesOfBase("", run.base);
  if (MayBeAmong(here, MetafileName(run)) && FileExists(MetafileName(run))) return CorrectCommand(run, "");
  std::uint64_t partBytes = 0;
  std::vector<NumberedFile> numbered;
  std::vector<std::string> paths =
      FindPartFiles(run, run.directory.empty() ? here : EntriesOfBase(run.directory, run.base), numbered, partBytes);
  if (paths.empty()) {
    dos::WriteOutLine("No part of " + run.directory + run.base + " (.P01 or .7PL) found.");
    return kExitNotFound;
  }
  // The parts are read in batches of about kBatchBytes; while the code lines of one batch are
  // decoded on the other processors, this thread reads the next one.
  SetState set;
  PartsDecoding decoding;
  decoding.runner = partBytes < dos::kThreadedWorkBytes ? base::RunInOrder : dos::RunTasks;
  decoding.inWindows = true;
  RebuiltFile rebuilt;
  decoding.allRead = [&] { WriteWindowBytes(rebuilt, set); };
  std::vector<PartProblem> problems;
  std::deque<std::string> texts[2];  // a batch's and the next one's; growing moves none
  std::size_t next = 0;
  int reading = 0;
  auto readBatch = [&] {
    std::deque<std::string>& batch = texts[reading];
    std::size_t bytes = 0;
    for (std::size_t i = 0; next < paths.size() && bytes < kBatchBytes; ++next, ++i) {
      if (i == batch.size()) batch.emplace_back();
      ReadPartOrStop(paths[next], batch[i]);
      bytes += batch[i].size();
      problems.push_back(AdmitPart(decoding, set, batch[i]));
    }
  };
  readBatch();
  while (!decoding.admitted.empty() || next < paths.size()) {
    reading = 1 - reading;
    OpenWindow(rebuilt, decoding, set);
    DecodeAdmitted(decoding, set, readBatch);
    WriteWindow(rebuilt, set);
  }
  PartProblem problem = DecodingOutcome(decoding);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (problems[i] != PartProblem::none) dos::WriteOutLine(paths[i] + " " + PartProblemText(problems[i]) + ".");
  }
  if (problem != PartProblem::none) {
    DiscardRebuiltFile(rebuilt);
    dos::WriteOutLine("Nothing decoded.");
    return ExitCodeOfPartProblem(problem);
  }
  if (RefuseSetFileName(run, set)) {
    DiscardRebuiltFile(rebuilt);
    return kExitBadFile;
  }
  if (MissingLineCount(set) == 0 && PlaceRebuiltFileAsNew(rebuilt, set)) {
    // The written file took the rebuilt name: there was no file of that name to judge first.
    EndRebuild(run, set);
  } else {
    TakeWholeSet(rebuilt, set);
    if (MissingLineCount(set) != 0) {
      // The parts that a decode cut short by a kill had removed already are no missing lines.
      if (!DecodedBefore(set)) {
        WriteReportAndMetafile(run, set);
        return kExitIncomplete;
      }
    } else if (!WriteRebuiltFile(run, set)) {
      return kExitFileExists;
    }
  }
  RemoveObsoleteFiles(run, set, numbered);
  return kExitOk;
}

}  // namespace sevenplus
