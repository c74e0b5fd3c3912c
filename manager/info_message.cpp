#include "manager/info_message.h"

#include "base/text.h"
#include "manager/banner.h"
#include "manager/message.h"
#include "manager/run_encoder.h"
#include "manager/text_line.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace manager {

namespace {

// Adds every line left in an open file to the INFO message.
void AddRemainingLines(RunState& run, dos::DosFile& file) {
  while (common::ReadTextLine(file, run.line, run.release->lineMax)) common::AddMessageLine(run.infoMessage, run.line);
}

}  // namespace

void OpenInfoMessage(RunState& run, const ManagerConfig& config) {
  run.infoMessage = MessageStart(run.infoDestination + " < " + config.call, "(INFO) " + run.title);
  common::AddMessageLine(run.infoMessage, BannerLine(run));
  common::AddMessageLine(run.infoMessage, "");
  run.infoOpen = true;
}

void AddInfoText(RunState& run, const ManagerConfig& config) {
  if (!run.infoOpen) OpenInfoMessage(run, config);
  dos::DosFile request;
  dos::Check(dos::OpenFile(run.requestPath, dos::OpenMode::Read, request));
  while (common::ReadTextLineToMark(request, run.line, run.release->lineMax) &&
         !base::Contains(base::UpperCase(run.line), "INFO")) {
  }
  while (common::ReadTextLineToMark(request, run.line, run.release->lineMax))
    common::AddMessageLine(run.infoMessage, run.line);
}

std::string AddInfoFile(RunState& run, const ManagerConfig& config, const std::string& name) {
  // The info file lies in the current directory whatever directory part the name has.
  std::string directory, fileName;
  dos::SplitLastName(name, directory, fileName);
  long dot = base::PositionOf(fileName, ".");
  std::string middle = base::TextFrom(fileName, 2, dot - 1);
  std::string infoName = "_" + middle + "INF";
  std::string encodedName = "_" + middle + "7PL";

  // For a name that starts with "_" the encoded info file is named like the file's only part
  // ("_BAR.7PL" of "_BAR.ZIP"): a file of that name is held while the info file is encoded and
  // put back afterwards, so that it is neither overwritten nor taken for the encoding.
  std::string held;
  bool holding = dos::FileExists(encodedName);
  if (holding) {
    dos::Check(dos::ReadWholeFile(encodedName, held));
    dos::Check(dos::DeleteFile(encodedName));
  }

  dos::DosFile info;
  dos::Check(dos::CreateFile(infoName, info));
  dos::Check(dos::WriteLine(info, run.title + " :"));
  dos::Check(dos::WriteLine(info, ""));
  dos::Check(dos::WriteLine(info, run.inf7Text));
  dos::Check(dos::CloseFile(info));
  run.encoderArgs = infoName;
  EncoderOutcome outcome = RunEncoder(run);
  dos::Check(dos::DeleteFile(infoName));
  // An encoder that failed, or left no encoded info file, holds the send back like its parts.
  bool made = EncoderSucceeded(outcome) && dos::FileExists(encodedName);
  std::string failure = made ? UnfitFileText({encodedName}, run.release->lineMax) : EncoderFailureText(outcome);
  if (failure.empty()) {
    if (!run.infoOpen) OpenInfoMessage(run, config);
    common::AddMessageLine(run.infoMessage, "");
    dos::DosFile encoded;
    dos::Check(dos::OpenFile(encodedName, dos::OpenMode::Read, encoded));
    AddRemainingLines(run, encoded);
  }
  if (dos::FileExists(encodedName)) dos::Check(dos::DeleteFile(encodedName));
  if (holding) dos::Check(dos::WriteWholeFile(encodedName, held));
  return failure;
}

void DropInfoMessage(RunState& run) {
  run.infoMessage.clear();
  run.infoOpen = false;
}

void CloseInfoMessage(RunState& run) {
  common::AddMessageLine(run.infoMessage, "/EX");
  AppendToImportFile(run, run.infoMessage);
  run.infoMessage.clear();
  run.infoOpen = false;
}

}  // namespace manager
