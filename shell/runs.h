// The two kinds of run: the opening run of a dialogue and the run of one command line.
#pragma once

#include "shell/shell_run.h"

// Changes to the user directory, stores it as the dialogue's directory, writes the banner and
// the prompt; exit code 1.
[[noreturn]] void OpeningRun(const ShellRun& run);

// Goes to the dialogue's directory, handles the command line, and unless that ended the run
// writes the prompt; exit code 4.
[[noreturn]] void CommandRun(const ShellRun& run);
