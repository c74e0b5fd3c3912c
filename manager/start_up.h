// The manager's start-up and its three modes, shared by the mains of both releases.
#pragma once

#include "manager/release.h"

// Runs the manager of release on the command line: a request of the SysOp, "EXTRACT" with an
// incoming message file, or "DELETIME" with an age limit. Ends the program, with exit code 0
// unless a file operation fails.
[[noreturn]] void RunManager(const Release& release);
