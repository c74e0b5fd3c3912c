// The host's own files: the host configuration file, the help file and the marker files in
// the start directory, and the directory state file. Without a USERDIR the user tree holds
// them, and a user who wrote them could change USERDIR, permit a program or move the
// dialogue; the user may read them but never write them.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// Whether a COPY with this tail could write one of the host's files: some piece of its words
// (each "+" piece, its path before the first "/") names one in the current directory or in
// the directory a piece names, or is a wildcard that could give one of their names.
bool CopyMayWriteHostFile(const ShellRun& run, const std::string& tail);

// Whether a word of a transfer's tail is the name of a host file in the current directory.
bool TransferNamesHostFile(const ShellRun& run, const std::string& tail);

}  // namespace shell
