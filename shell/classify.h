// Sorting the command line into its class by fixed tables, in a fixed order, and handling it.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// The class of a command line by its verb (the first word, upper-cased), in the fixed order of
// the tables: allowed and permitted lines are screened and run by the command processor.
enum class VerbClass { exit, allowed, refused, version, help, date, time, yput, yget, host, permitted, invalid };
VerbClass ClassifyVerb(const ShellRun& run, const std::string& verb);

// Ends the run itself (exit code 0 or 3) or returns to the common end (prompt, exit code 4).
void ClassifyAndRun(const ShellRun& run);

// Whether a marker file start directory + "\VERB.DOS" permits a program. A verb with a
// wildcard or a path character (\ / : .) has none.
bool MarkerFileExists(const ShellRun& run, const std::string& verb);

}  // namespace shell
