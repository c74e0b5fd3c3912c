#include "shell/prompt.h"

#include "base/text.h"
#include "shell/console.h"
#include "shell/dialogue_directory.h"

namespace shell {

std::string CutAt(std::string& s, char separator) {
  long at = PositionOf(s, std::string(1, separator));
  if (at == 0) {
    std::string whole = s;
    s.clear();
    return whole;
  }
  std::string before = TextFrom(s, 1, at - 1);
  s = TextFrom(s, at + 1, kMaxText);
  return before;
}

void WritePrompt(const ShellRun& run) {
  std::string call = Cut(run.userCall, 8);
  call = CutAt(call, '-');
  ConsoleWrite("{" + call + "} [" + CurrentDirectory() + "] >");
}

}  // namespace shell
