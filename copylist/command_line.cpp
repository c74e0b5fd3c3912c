#include "copylist/command_line.h"

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/program.h"

namespace copylist {

namespace {

// The title, an empty text, "Format: " and the call form are each followed by an empty line.
constexpr const char* kHelpScreen[] = {
    "Bravlin Copy List Manager Version 1.3 - a BRAVLIN companion program",
    "",
    "",
    "",
    "Format: ",
    "",
    "         BRVCC MailFile ",
    "",
    "Result is returned on file \\BRAVLIN\\BRVCC.IN.                        ",
};

[[noreturn]] void ShowHelp() {
  for (const char* line : kHelpScreen) dos::WriteOutLine(line);
  dos::Halt(0);
}

}  // namespace

void ReadCommandLine(CopyRun& run) {
  for (int i = 1; i <= dos::ParamCount(); ++i) {
    std::string argument = base::UpperText(dos::ParamStr(i));
    if (argument == "?" || argument == "-?") ShowHelp();
    run.mailFileName = argument;
  }
  if (run.mailFileName.empty()) dos::Halt(kExitNothingToCopy);
}

}  // namespace copylist
