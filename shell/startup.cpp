#include "shell/startup.h"

#include "base/text.h"
#include "base/words.h"
#include "common/blockline.h"
#include "common/decimal_text.h"
#include "platform/dos/machine.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "shell/bounds.h"
#include "shell/dialogue_directory.h"

namespace shell {

namespace {

bool SeparatesArguments(char c) { return static_cast<unsigned char>(c) <= 32; }

// The first USERDIR line sets the user directory, taken as written without one trailing
// backslash; comment lines start with "#" in their very first column. A USERDIR line without
// a directory leaves the start directory: an empty user directory is contained in every
// path, so the tests of the screening would let the user anywhere. The lines of the bounds
// (shell/bounds.h) may stand before or after it.
void ReadHostConfiguration(ShellRun& run) {
  common::BlockReader config;
  if (common::OpenBlockFile(config, run.startDirectory + "\\BRAVLIN.CFG") != 0) dos::Halt(kNoHostConfiguration);
  std::string line;
  bool more = true;
  bool userDirectorySet = false;
  std::vector<std::string> keysSeen;
  while (more) {
    more = common::ReadBlockLine(config, line);
    line = base::Cut(line, kShellText);
    if (base::TextFrom(line, 1, 1) == "#") continue;
    std::string rest = line;
    std::string key = base::UpperText(base::NextWord(rest));
    std::string value = base::NextWord(rest);
    if (key != "USERDIR") {
      TakeBoundSetting(run, key, value, keysSeen);
      continue;
    }
    if (userDirectorySet) continue;
    userDirectorySet = true;
    if (!value.empty() && value.back() == '\\') value.pop_back();
    if (!value.empty()) run.userDirectory = base::Cut(value, kShellText);
  }
  common::CloseBlockFile(config);
}

}  // namespace

std::vector<std::string> ShellArguments() {
  std::vector<std::string> arguments;
  const std::string& tail = dos::CommandTail();
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && SeparatesArguments(tail[i])) ++i;
    size_t start = i;
    while (i < tail.size() && !SeparatesArguments(tail[i])) ++i;
    if (i > start) arguments.push_back(tail.substr(start, i - start));
  }
  return arguments;
}

void StartUp(ShellRun& run) {
  run.startDirectory = CurrentDirectory();
  run.userDirectory = run.startDirectory;
  run.helpFile = base::Cut(run.startDirectory + "\\BRVDOS.HLP", kShellText);
  std::vector<std::string> arguments = ShellArguments();
  run.userCall = base::UpperText(arguments.size() > 0 ? arguments[0] : "");
  run.modeText = base::UpperText(arguments.size() > 1 ? arguments[1] : "");
  // Built at least once: a run with fewer than three arguments has a command line of one space.
  run.commandLine.clear();
  size_t i = 2;
  do {
    run.commandLine += " " + (i < arguments.size() ? arguments[i] : "");
    ++i;
  } while (i < arguments.size());
  run.commandLine = base::Cut(run.commandLine, kShellText);
  dos::IgnoreCtrlBreak();
  ReadHostConfiguration(run);
  // Resolved here, against the start directory, so that a relative USERDIR names one place.
  if (dos::CanonicalPath(run.userDirectory, run.userTree) != 0) run.userTree.clear();
}

bool OpensDialogue(const std::string& modeText) {
  long mode = 0;
  return !common::ReadDecimal(modeText, true, mode) || mode == 0;
}

}  // namespace shell
