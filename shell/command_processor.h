// Running a screened command through the command processor named by COMSPEC.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// " /C ", the word as typed, a space and the tail, cut at 128 characters: exactly what the
// command processor is given.
std::string ChildCommandLine(const std::string& word, const std::string& tail);

// Starts COMSPEC with the child's command line, confined (shell/bounds.h), and waits; its exit
// code, and a failure to start it, are not looked at. It writes to the shell's own standard
// output and reads the null device. A run that a bound stopped is followed by the line that
// says which.
void RunThroughCommandProcessor(const ShellRun& run, const std::string& word, const std::string& tail);

}  // namespace shell
