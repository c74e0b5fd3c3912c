#include "manager/send.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "common/find_program.h"
#include "manager/collector_rules.h"
#include "manager/error_messages.h"
#include "manager/info_message.h"
#include "manager/part_messages.h"
#include "manager/run_encoder.h"
#include "manager/text_line.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/partrange.h"

namespace manager {

namespace {

// The part files are found by the file's name up to its dot, but the encoder names them after
// the name cut to 8.3 at its last dot, with some characters renamed (but the "~" of a file
// found under its alias). A name that does not come through unchanged would leave its parts
// unsent in the temporary directory, there to go out with a later file of their name.
bool EncoderKeepsBaseName(const std::string& fileName, bool alias) {
  size_t dot = fileName.find('.');
  std::string base = fileName.substr(0, dot);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string::npos && fileName.find('.', dot + 1) != std::string::npos) return false;
  for (char c : base) {
    if (!sevenplus::KeptInShortName(c) && !(alias && c == '~')) return false;
  }
  return true;
}

// A file that the layer shows under an 8.3 alias of its longer host name.
bool FoundUnderAlias(const std::string& path) {
  dos::SearchRec found;
  return dos::FindFirst(path, dos::kArchive, found) == dos::kOk && found.name != found.hostName;
}

// A title names a file below the work directory: no drive, no way up, no blank that would
// split the encoder's command tail, and a name whose parts the encoder names after it and the
// receiver takes.
bool NamesWorkDirFile(const std::string& workDir, const std::string& title) {
  if (base::Contains(title, ":") || base::Contains(title, " ")) return false;
  std::string rest = title;
  while (!rest.empty()) {
    size_t cut = rest.find_first_of("\\/");
    std::string part = rest.substr(0, cut);
    if (part == "..") return false;
    rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
  }
  std::string directory, fileName;
  dos::SplitLastName(title, directory, fileName);
  // Part files named "-..." would reach the receiving station's 7PLUS.EXE as a switch, so
  // that station refuses them.
  if (base::StartsWith(fileName, "-")) return false;
  return EncoderKeepsBaseName(fileName, FoundUnderAlias(workDir + title));
}

std::string WithoutLeadingBlanks(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string WithoutTrailingBlanks(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The PART selection in every form the encoder takes ("3", "2-4", "2-", "-2", "1,3"), blanks
// around it allowed; a blank inside or any other text would reach the encoder as further words.
bool IsPartRange(const std::string& partRange) {
  if (partRange.empty()) return true;
  sevenplus::PartRange parts;
  return sevenplus::ReadPartRange(WithoutTrailingBlanks(WithoutLeadingBlanks(partRange)), parts);
}

// The name that the encoder, the info file and the report see: a file name without a "." gets
// one. Only the last name counts, so that a dot of a directory does not leave the part files
// without their base name.
std::string NormalisedName(const std::string& title) {
  std::string directory, fileName;
  dos::SplitLastName(title, directory, fileName);
  return base::Contains(fileName, ".") ? title : title + ".";
}

// TEMP names a directory, possibly on another drive; unset, or naming none, it is a run-time
// error.
void ChangeToTempDir() {
  std::string temp = dos::GetEnv("TEMP");
  if (temp.empty()) dos::FatalIoError(dos::kPathNotFound, "DOS_TEMP is not set");
  if (temp.size() >= 2 && temp[1] == ':') dos::Check(dos::ChangeDrive(temp.substr(0, 2)));
  dos::Check(dos::ChangeDir(temp));
}

// Has the encoder leave the part files in the release's directory for them, which stays the
// current directory.
EncoderOutcome EncodeParts(const RunState& run) {
  if (!run.release->encodesInTemp) {
    dos::Check(dos::ChangeDir(kTempDir));
    dos::WriteOutLine(run.encoderArgs);
    return RunEncoder(run);
  }
  std::string encoder = common::FindSevenPlus();
  if (!encoder.empty()) encoder = dos::FullPath(encoder);
  ChangeToTempDir();
  return RunEncoderFound(encoder, run);
}

// Only an encoder that ended with 0 and left parts sends, and only parts of which every line
// can be copied into a part message; otherwise the report line that says why nothing is sent.
std::string SendFailure(const RunState& run, const std::string& name, const EncoderOutcome& outcome,
                        FileKind partsOfSend) {
  std::string failure = EncoderFailureText(outcome);
  if (!EncoderMissingText(outcome).empty()) {
    dos::WriteOutLine(failure);
    return failure;
  }
  std::vector<std::string> parts = PartFilesOf(run, name, partsOfSend);
  if (outcome.exitCode != 0 || parts.empty()) return failure;
  return UnfitFileText(parts, run.release->lineMax);
}

}  // namespace

void HandleSendRequest(RunState& run, const ManagerConfig& config, const std::string& title) {
  // A title, destination or INFO line that would end or cut a message in the host import file
  // is not copied into one: the request gets the grammar.
  if (!run.requestFits) {
    WriteSyntaxError(run, config);
    return;
  }
  std::string name = NormalisedName(title);
  if (!NamesWorkDirFile(config.workDir, title) || !dos::FileExists(config.workDir + title)) {
    WriteNameError(run, config, name);
    return;
  }
  std::string range = WithoutLeadingBlanks(run.partRange);
  std::string partOption = range.empty() ? "" : " -r " + range;
  std::string encoderArgs = config.workDir + name + " -sb " + config.maxLength + partOption;
  // Arguments cut to the line would send something else (a shorter range, another part size)
  // or nothing at all.
  if (run.destination.empty() || !IsPartRange(run.partRange) ||
      WithoutTrailingBlanks(encoderArgs).size() > run.release->lineMax) {
    WriteSyntaxError(run, config);
    ChangeToStartDir(run);
    return;
  }
  run.partRange = range;
  run.partOption = base::Cut(partOption, run.release->lineMax);
  run.encoderArgs = base::Cut(encoderArgs, run.release->lineMax);
  // TEMP is shared with other programs: only the encoder's part files of the name are its.
  FileKind partsOfSend = run.release->encodesInTemp ? IsPartFile : nullptr;
  EncoderOutcome outcome = EncodeParts(run);
  std::string failure = SendFailure(run, name, outcome, partsOfSend);
  if (failure.empty() && run.infoGiven && !run.toAuto7p) AddInfoText(run, config);
  if (failure.empty() && run.inf7Given && !run.toAuto7p) failure = AddInfoFile(run, config, name);
  if (!failure.empty()) {
    // The INFO message announces a file that is not sent: it goes with the parts.
    DropInfoMessage(run);
    DiscardPartsAndReport(run, config, name, failure, partsOfSend);
    return;
  }
  if (run.infoOpen) CloseInfoMessage(run);
  QueuePartsAndReport(run, config, name, partsOfSend);
}

}  // namespace manager
