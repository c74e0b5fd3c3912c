// Running the outside encoder and decoder 7PLUS.EXE.
#pragma once

#include <string>

#include "manager/run_state.h"

// Finds 7PLUS.EXE (the current directory, then PATH), expands it to a full path and runs it
// in the current directory with run.encoderArgs as its command tail. Neither a failed start
// nor its exit code is looked at: callers look at the files it leaves.
void RunEncoder(const RunState& run);

// The same with program, 7PLUS.EXE as found before (nothing is run when it is "").
void RunEncoderFound(const std::string& program, const RunState& run);

// The same with 7PLUS.EXE taken from PATH only: the manager directory holds files that other
// stations sent, and a received or decoded "7PLUS.EXE" there must not be run.
void RunEncoderFromPath(const RunState& run);
