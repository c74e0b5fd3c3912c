#include "joinsrv/scan.h"

#include "base/text.h"
#include "common/find_program.h"
#include "joinsrv/join_outcome.h"
#include "joinsrv/screen.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/search.h"

namespace joinsrv {

namespace {

// Makes the completed-files directory current, on its drive; a root stays a root.
void ChangeToCompletedDir(const std::string& completedDir) {
  if (completedDir.size() >= 2 && completedDir[1] == ':') dos::Check(dos::ChangeDrive(completedDir));
  std::string directory = base::TextFrom(completedDir, 1, base::Length(completedDir) - 1);
  if (directory.empty() || directory.back() == ':') directory += "\\";
  dos::Check(dos::ChangeDir(directory));
}

void Decode(const std::string& encoderPath, const JoinSettings& settings, const std::string& name) {
  std::string extension = ExtensionTestText(name);
  std::string baseName = BaseName(name);
  LogLine("<7PL>  Trying to decode " + baseName + "." + extension);
  // Without a decoder the command processor would take "-k" for the program to run, and find
  // it among the received files of the current directory: nothing is started.
  if (encoderPath.empty()) {
    LogLine("<7PL>  7PLUS.EXE not found, nothing decoded");
    return;
  }
  std::string comspec = dos::GetEnv("COMSPEC");
  if (comspec.empty()) {
    LogLine("<DOS>  Command processor not started: COMSPEC is not set");
    return;
  }
  std::string commandTail =
      base::Cut(" /C " + encoderPath + " -k -y " + settings.workingDir + baseName + " > NUL", base::kMaxText);
  std::vector<FolderEntry> before = CurrentDirFiles();
  // A question the decoder asks must not wait for the console.
  dos::Redirection noInput;
  noInput.input = "NUL";
  int exitCode = 0;
  if (int error = dos::Exec(comspec, commandTail, exitCode, noInput)) {
    LogLine("<DOS>  Command processor " + comspec + " not started: DOS error " + std::to_string(error) + " (" +
            std::string(dos::ErrorText(error)) + ")");
    return;
  }
  for (const std::string& outcome : JoinOutcome(baseName, exitCode, before, CurrentDirFiles())) LogLine(outcome);
}

// The working directory holds no entry, or is missing: only a missing one is worth a line.
bool WorkingDirMissing(const JoinSettings& settings) {
  dos::SearchRec entry;
  return dos::FindFirst(settings.workingDir + "*.*", dos::kAnyFile, entry) == dos::kPathNotFound;
}

}  // namespace

std::string ExtensionTestText(const std::string& name) {
  return base::UpperText(base::TextFrom(name, base::Length(name) - 2, 3));
}

std::string BaseName(const std::string& name) { return base::TextFrom(name, 1, base::Length(name) - 4); }

void ScanAndJoin(const JoinSettings& settings) {
  ChangeToCompletedDir(settings.completedDir);
  LogLine("<DOS>  Process to occur on directory " + dos::GetCurrentDir());

  // Only along PATH: the completed-files directory holds what other stations sent, and a
  // received 7PLUS.EXE there must never be run.
  std::string encoderPath = common::FindSevenPlusOnPath();

  LogLine("<DOS>  7PLUS Scan on directory " + settings.workingDir);
  if (WorkingDirMissing(settings)) {
    LogLine("<DOS>  Working directory " + settings.workingDir + " not found");
    return;
  }
  dos::SearchRec entry;
  for (int found = dos::FindFirst(settings.workingDir + "*.*", dos::kAnyFile, entry); found == dos::kOk;
       found = dos::FindNext(entry)) {
    std::string extension = ExtensionTestText(entry.name);
    if (extension == "P01" || extension == "7PL") Decode(encoderPath, settings, entry.name);
  }
}

}  // namespace joinsrv
