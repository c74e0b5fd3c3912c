// Running the outside encoder and decoder 7PLUS.EXE.
#pragma once

#include <string>

#include "manager/run_state.h"

// Finds 7PLUS.EXE (the current directory, then PATH), expands it to a full path and runs it
// in the current directory with run.encoderArgs as its command tail. Returns its exit code, 0
// when it was not found or did not start: callers look at the files it leaves, and only a
// send looks at the exit code too (EncodingFailed).
int RunEncoder(const RunState& run);

// An encoder that ended with the DOS error of a file it could not write whole (a full disk),
// or was killed, leaves no whole set of parts.
bool EncodingFailed(int exitCode);

// The same with program, 7PLUS.EXE as found before (nothing is run when it is "").
int RunEncoderFound(const std::string& program, const RunState& run);

// The same with 7PLUS.EXE taken from PATH only: the manager directory holds files that other
// stations sent, and a received or decoded "7PLUS.EXE" there must not be run.
int RunEncoderFromPath(const RunState& run);
