// Sorting the command line into its class by fixed tables, in a fixed order, and handling it.
#pragma once

#include "shell/shell_run.h"

// Ends the run itself (exit code 0 or 3) or returns to the common end (prompt, exit code 4).
void ClassifyAndRun(const ShellRun& run);

// Whether a marker file start directory + "\VERB.DOS" permits a program. A verb with a
// wildcard or a path character (\ / : .) has none.
bool MarkerFileExists(const ShellRun& run, const std::string& verb);
