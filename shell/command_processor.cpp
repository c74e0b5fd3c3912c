#include "shell/command_processor.h"

#include "base/text.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "shell/bounds.h"
#include "shell/console.h"
#include "shell/shell_run.h"

namespace shell {

std::string ChildCommandLine(const std::string& word, const std::string& tail) {
  return base::Cut(" /C " + word + " " + tail, kShellText);
}

void RunThroughCommandProcessor(const ShellRun& run, const std::string& word, const std::string& tail) {
  int exitCode = 0;
  // What the command processor and its commands read comes from no one: a question (COMP asks
  // for names) would read words that no screening saw, and an input that stays open would
  // hold the run forever.
  dos::Redirection fromNothing;
  fromNothing.input = "NUL";
  dos::Confinement confinement = RunConfinement(run);
  // The child's exit code is not looked at, and a command processor that cannot start (no
  // COMSPEC) leaves the line without effect, unreported.
  dos::IgnoreError(dos::Exec(dos::GetEnv("COMSPEC"), ChildCommandLine(word, tail), exitCode, fromNothing, &confinement),
                   "a failed start is not reported");
  if (confinement.stopped != dos::Stop::none) ConsoleWriteLine(StopMessage(confinement.stopped));
}

}  // namespace shell
