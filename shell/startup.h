// The start-up that every run of the shell takes, and its mode.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_run.h"

namespace shell {

// The command tail split at runs of characters with codes up to 32 (blanks and control
// characters); quotes have no meaning.
std::vector<std::string> ShellArguments();

// Records the start directory, reads the arguments, ignores Ctrl-Break and reads the user
// directory from the host configuration file (exit code 16 when it cannot be opened).
void StartUp(ShellRun& run);

// Mode 0, and a mode text that is no integer, open a dialogue.
bool OpensDialogue(const std::string& modeText);

}  // namespace shell
