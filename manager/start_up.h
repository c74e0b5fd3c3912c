// The manager's start-up and its three modes, shared by the mains of both releases.
#pragma once

#include "manager/release.h"

namespace manager {

// Runs the manager of release on the command line: a request of the SysOp, "EXTRACT" with an
// incoming message file, "DELETIME" with an age limit, or the help screen. The main ends the
// program after it with exit code 0; a file operation that fails ends it before. (The fuzz
// harnesses run it in-process, once per input.)
void RunManager(const Release& release);

}  // namespace manager
