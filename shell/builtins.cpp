#include "shell/builtins.h"

#include "base/text.h"
#include "base/words.h"
#include "common/blockline.h"
#include "common/clock_text.h"
#include "platform/dos/program.h"
#include "shell/bounds.h"
#include "shell/confinement.h"
#include "shell/console.h"
#include "shell/handback_text.h"
#include "shell/hostfiles.h"

namespace shell {

namespace {

bool HasPathElement(const std::string& tail) {
  return base::Contains(tail, "\\") || base::Contains(tail, "/") || base::Contains(tail, ":") ||
         base::Contains(tail, "..");
}

// One line of the help file: all of it without a topic, else only the lines of that topic.
void ShowHelpLine(const std::string& topic, const std::string& line) {
  if (topic.empty()) {
    ConsoleWriteLine(line);
    return;
  }
  std::string rest = line;
  std::string first = base::NextWord(rest);
  if (base::UpperText(first) == base::UpperText(topic)) ConsoleWriteLine(first + " " + rest);
}

}  // namespace

void WriteVersion() { ConsoleWriteLine("BRVDOS Version 1.00\xE1"); }

void HelpLookup(const ShellRun& run, const std::string& tail) {
  std::string rest = tail;
  std::string topic = base::NextWord(rest);
  common::BlockReader help;
  if (common::OpenBlockFile(help, run.helpFile) != 0) {
    ConsoleWriteLine("ERROR: Help not available");
    return;
  }
  // A Ctrl-Z ends the file as its physical end does; an end right after a line end is no line.
  std::string line;
  bool more = true;
  while (more) {
    more = common::ReadBlockTextLine(help, line);
    line = base::Cut(line, kShellText);
    if (more || !line.empty()) ShowHelpLine(topic, line);
  }
  common::CloseBlockFile(help);
}

void WriteDate() { ConsoleWriteLine("Current Date is " + common::DateText()); }

void WriteTime() { ConsoleWriteLine("Current Time is " + common::TimeText()); }

void Transfer(const ShellRun& run, const std::string& command, const std::string& request, const std::string& tail) {
  const std::string pathMessage = "ERROR: Path is not supported with " + command + ".";
  if (HasPathElement(tail)) {
    ConsoleWriteLine(pathMessage);
    return;
  }
  // A name of the dialogue's directory can still lead out of the tree through a host link, or
  // be one the layer hides.
  bool outside = !EveryWordInUserTree(run, tail, false);
  // YPUT writes the file it names: never one of the host's own.
  if (outside || (command == "YPUT" && TransferNamesHostFile(run, tail))) {
    ConsoleWriteLine("ERROR: Not authorized to target directory.");
    return;
  }
  // The host gets one plain file name or, for an empty tail, none at all.
  if (!tail.empty() && !TransferName(tail)) {
    ConsoleWriteLine(pathMessage);
    return;
  }
  if (command == "YPUT" && UserTreeFull(run)) {
    ConsoleWriteLine(kTreeFullMessage);
    return;
  }
  HandBack(request + tail);
}

void HandBack(const std::string& text) {
  ConsoleWrite(text);
  dos::Halt(kHostCommand);
}

}  // namespace shell
