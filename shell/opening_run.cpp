#include "shell/opening_run.h"

#include "platform/dos/program.h"
#include "shell/bounds.h"
#include "shell/console.h"
#include "shell/dialogue_directory.h"
#include "shell/prompt.h"

namespace shell {

namespace {

// "BRV DOS Versión 1.00ß" in code page 437.
constexpr const char* kBannerTitle = "BRV DOS Versi\xA2n 1.00\xE1\r\n";
constexpr const char* kBannerCredit = "Restricted DOS shell of the BRAVLIN host\r\n";

}  // namespace

void OpeningRun(const ShellRun& run) {
  WriteConfinementNotes(run, dos::KernelConfinementVersion());
  ChangeToDirectory(run.userDirectory);
  WriteStateFile(run.userDirectory);
  ConsoleWrite(kBannerTitle);
  ConsoleWrite(kBannerCredit);
  ConsoleWrite("\r\n");
  WritePrompt(run);
  dos::Halt(kDialogueOpened);
}

}  // namespace shell
