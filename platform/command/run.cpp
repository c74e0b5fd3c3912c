/*
 * Takes one line through redirections, name and dispatch. Internal commands run between
 * OpenStreams and CloseStreams, while a program is handed the redirection itself.
 */
#include "platform/command/run.h"

#include "platform/command/commandline.h"
#include "platform/command/external.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"

namespace command {

int RunCommandLine(std::string line) {
  dos::Redirection redirection;
  switch (TakeRedirections(line, StartsWithFind(line), redirection)) {
    case LineProblem::pipe: ShowError(kBadCommand); return kExitFailed;
    case LineProblem::syntax: ShowError(kSyntaxError); return kExitFailed;
    case LineProblem::none: break;
  }
  std::string name, args;
  SplitCommandName(line, name, args);
  if (name.empty()) return kExitOk;
  InternalCommand internal = FindInternal(name);
  if (internal == nullptr) return RunExternal(name, args, redirection);
  if (int error = OpenStreams(redirection)) {
    // The input may already be open when the output fails, so the streams are closed and reset
    // here too.
    CloseStreams();
    ShowError(ErrorMessage(error));
    return kExitFailed;
  }
  int exitCode = internal(args);
  // Failed writes surface only now, and turn even a successful command's exit code into a failure.
  if (int error = CloseStreams()) {
    ShowError(ErrorMessage(error));
    exitCode = kExitFailed;
  }
  return exitCode;
}

}  // namespace command
