// The opening run of a dialogue (mode 0).
#pragma once

#include "shell/shell_run.h"

namespace shell {

// Changes to the user directory, stores it as the dialogue's directory, writes the banner and
// the prompt; exit code 1.
[[noreturn]] void OpeningRun(const ShellRun& run);

}  // namespace shell
