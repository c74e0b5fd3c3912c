#include "shell/prompt.h"

#include "base/text.h"
#include "shell/console.h"
#include "shell/dialogue_directory.h"

namespace shell {

std::string CutAt(std::string& s, char separator) {
  long at = base::PositionOf(s, std::string(1, separator));
  if (at == 0) {
    std::string whole = s;
    s.clear();
    return whole;
  }
  std::string before = base::TextFrom(s, 1, at - 1);
  s = base::TextFrom(s, at + 1, base::kMaxText);
  return before;
}

void WritePrompt(const ShellRun& run) {
  std::string call = base::Cut(run.userCall, 8);
  call = CutAt(call, '-');
  ConsoleWrite("{" + call + "} [" + CurrentDirectory() + "] >");
}

}  // namespace shell
