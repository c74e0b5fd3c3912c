#include "shell/command_processor.h"

#include "base/text.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "shell/shell_run.h"

std::string ChildCommandLine(const std::string& word, const std::string& tail) {
  return Cut(" /C " + word + " " + tail, kShellText);
}

void RunThroughCommandProcessor(const std::string& word, const std::string& tail) {
  int exitCode = 0;
  dos::Exec(dos::GetEnv("COMSPEC"), ChildCommandLine(word, tail), exitCode);
}
