// Running the outside encoder and decoder 7PLUS.EXE.
#pragma once

#include <string>

#include "manager/run_state.h"

namespace manager {

// What became of one run: not found, found but not started (a DOS error), or ended with its
// exit code.
struct EncoderOutcome {
  bool found = false;
  int startError = 0;
  int exitCode = 0;
};

// Whether 7PLUS.EXE ran and ended with exit code 0.
bool EncoderSucceeded(const EncoderOutcome& outcome);

// For an encoder that never ran: "7PLUS.EXE not found", or "7PLUS.EXE could not be started:
// DOS error N"; "" when it ran, whatever its exit code.
std::string EncoderMissingText(const EncoderOutcome& outcome);

// What a send report says of an encoding that did not succeed: EncoderMissingText + ", nothing
// is sent.", or "7PLUS.EXE failed (exit code N), no part is sent." (also for 0 when it left
// nothing to send).
std::string EncoderFailureText(const EncoderOutcome& outcome);

// Finds 7PLUS.EXE (the current directory, then PATH), expands it to a full path and runs it
// in the current directory with run.encoderArgs as its command tail, standard input the null
// device (a question it asks would otherwise wait for the console).
EncoderOutcome RunEncoder(const RunState& run);

// The same with program, 7PLUS.EXE as found before ("" when it was not found).
EncoderOutcome RunEncoderFound(const std::string& program, const RunState& run);

// The same with 7PLUS.EXE taken from PATH only: the manager directory holds files that other
// stations sent, and a received or decoded "7PLUS.EXE" there must not be run.
EncoderOutcome RunEncoderFromPath(const RunState& run);

}  // namespace manager
