#include "platform/sevenplus/decodecommand.h"

#include "platform/dos/dos.h"
#include "platform/sevenplus/correctcommand.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/problemtexts.h"
#include "platform/sevenplus/setfiles.h"
#include "platform/sevenplus/setoutcome.h"

namespace sevenplus {

namespace {

// The part files of the set: NAME.P01 ... when there are any, else NAME.7PL.
std::vector<std::string> FindPartFiles(const SevenPlusRun& run) {
  std::vector<std::string> paths;
  for (const NumberedFile& part : NumberedFiles(run.directory, run.base, 'P')) paths.push_back(part.path);
  std::string single = run.directory + run.base + ".7PL";
  if (paths.empty() && FileExists(single)) paths.push_back(single);
  return paths;
}

}  // namespace

int DecodeCommand(const SevenPlusRun& run) {
  if (FileExists(MetafileName(run))) return CorrectCommand(run, "");
  std::vector<std::string> paths = FindPartFiles(run);
  if (paths.empty()) {
    dos::WriteOutLine("No part of " + run.directory + run.base + " (.P01 or .7PL) found.");
    return kExitNotFound;
  }
  // Each part is applied as it is read, so that memory holds the set and one part.
  SetState set;
  PartsDecoding decoding;
  std::vector<PartProblem> problems;
  std::string text;
  for (const std::string& path : paths) {
    ReadFileOrStop(path, text);
    problems.push_back(DecodeNextPart(decoding, set, text));
  }
  PartProblem problem = DecodingOutcome(decoding);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (problems[i] != PartProblem::none) dos::WriteOutLine(paths[i] + " " + PartProblemText(problems[i]) + ".");
  }
  if (problem != PartProblem::none) {
    dos::WriteOutLine("Nothing decoded.");
    return ExitCodeOfPartProblem(problem);
  }
  if (RefuseSevenPlusName(set)) return kExitBadFile;
  if (MissingLineCount(set) != 0) {
    WriteReportAndMetafile(run, set);
    return kExitIncomplete;
  }
  if (!WriteRebuiltFile(run, set)) return kExitFileExists;
  RemoveObsoleteFiles(run, set);
  return kExitOk;
}

}  // namespace sevenplus
