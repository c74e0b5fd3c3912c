// The run of one command line of an open dialogue.
#pragma once

#include "shell/shell_run.h"

namespace shell {

// Goes to the dialogue's directory, handles the command line, and unless that ended the run
// writes the prompt; exit code 4.
[[noreturn]] void CommandRun(const ShellRun& run);

}  // namespace shell
