#include "platform/dos/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "base/words.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/handback.h"

namespace dos {

namespace {

std::string commandTail;
std::vector<std::string> params;

// The program's file as the kernel names it (no link in it, isReal), else as it was started.
std::string ExecutablePath(const char* argv0, bool& isReal) {
  char buffer[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  isReal = length > 0;
  if (isReal) return std::string(buffer, static_cast<size_t>(length));
  return argv0 != nullptr ? argv0 : "";
}

}  // namespace

void SplitAtBlanks(const std::string& text, std::vector<std::string>& words) {
  words.clear();
  for (std::string_view word : base::Words(text)) words.emplace_back(word);
}

void Startup(int argc, char** argv) {
  // A file-size limit is a failed write (disk full), which the programs handle, never a kill
  // in the middle of a message.
  ::signal(SIGXFSZ, SIG_IGN);
  bool isReal = false;
  std::string executable = ExecutablePath(argc > 0 ? argv[0] : nullptr, isReal);
  if (DosError error = InitDrives(executable, isReal)) {
    if (!NotedFailure(error).empty()) FatalIoError(error);
    // A set-up fault of the station: the report says what to set.
    if (error == kInvalidDrive && !MissingDriveFolder(2).empty()) {
      FatalIoError(error, MissingDriveFolder(2) + ", so the start directory lies outside every mapped drive");
    }
    if (error == kInvalidDrive) {
      FatalIoError(error, "the start directory lies outside every mapped drive; "
                          "set DOS_DRIVE_C (or another DOS_DRIVE_<letter>) to a folder that holds it");
    }
    FatalIoError(error);
  }
  AcceptHandBack();
  commandTail.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandTail += ' ';
    commandTail += argv[i];
  }
  SplitAtBlanks(commandTail, params);
}

void Startup(int argc, char** argv, const ProgramCard& card) {
  AnswerHelpOrVersion(argc, argv, card);
  Startup(argc, argv);
}

const std::string& CommandTail() { return commandTail; }

int ParamCount() { return static_cast<int>(params.size()); }

std::string ParamStr(int index) {
  if (index < 1 || index > ParamCount()) return "";
  return params[static_cast<size_t>(index - 1)];
}

void Halt(int exitCode) { std::exit(exitCode); }

}  // namespace dos
