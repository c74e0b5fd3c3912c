// The commands the shell answers itself, and those it hands back to the host.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// "BRVDOS Version 1.00ß".
void WriteVersion();
// The help lines of a topic (the first word of the tail), or the whole help file.
void HelpLookup(const ShellRun& run, const std::string& tail);
void WriteDate();
void WriteTime();

// YPUT (request "YU ") and YGET (request "YD "): a file of the dialogue's directory is handed
// to the host; a path, or anything but one plain file name, is refused with the command's own
// message.
void Transfer(const ShellRun& run, const std::string& command, const std::string& request, const std::string& tail);

// Writes one command line for the host, without a line end, and ends the run with exit code 3.
[[noreturn]] void HandBack(const std::string& text);

}  // namespace shell
