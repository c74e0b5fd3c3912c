/*
 * Starts a program and turns a failure to do so into a message and exit code 1. The name is looked
 * up first, then the redirection files are tried, and only then does dos::Exec run, so an unknown
 * name is reported without touching the output file.
 */
#include "platform/command/external.h"

#include "common/find_program.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace command {

namespace {

bool IsNul(const std::string& name) { return dos::SameNameIgnoringCase(name, "NUL"); }

// A redirection that cannot be opened is reported before anything starts, as for an internal
// command.
int CheckRedirection(const dos::Redirection& redirection) {
  dos::DosFile file;
  if (!redirection.input.empty() && !IsNul(redirection.input)) {
    if (int error = dos::OpenFile(redirection.input, dos::OpenMode::Read, file)) return error;
  }
  if (!redirection.output.empty() && !IsNul(redirection.output)) {
    // Append rather than create, so that this trial does not empty a file already there.
    if (int error = dos::AppendFile(redirection.output, file)) return error;
  }
  return dos::kOk;
}

}  // namespace

int RunExternal(const std::string& name, const std::string& args, const dos::Redirection& redirection) {
  std::string program = common::FindCommand(name, "");
  if (program.empty()) {
    ShowError(kBadCommand);
    return kExitFailed;
  }
  if (int error = CheckRedirection(redirection)) {
    ShowError(ErrorMessage(error));
    return kExitFailed;
  }
  int exitCode = 0;
  int error = dos::Exec(program, args, exitCode, redirection);
  if (error != dos::kOk) {
    // A program that was found can still fail to start as not found; the user then sees the same
    // text as for an unknown name.
    ShowError(error == dos::kFileNotFound || error == dos::kPathNotFound ? kBadCommand : ErrorMessage(error));
    return kExitFailed;
  }
  return exitCode;
}

}  // namespace command
