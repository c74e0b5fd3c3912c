/*
 * Starts 7PLUS.EXE and words its outcome for reports. RunEncoder and RunEncoderFromPath differ
 * only in the search; both pass its result to RunEncoderFound. The outcome is read in the order
 * found, startError, exitCode, as each counts only once the one before has passed.
 */
#include "manager/run_encoder.h"

#include <string>

#include "common/find_program.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

namespace manager {

bool EncoderSucceeded(const EncoderOutcome& outcome) {
  return outcome.found && outcome.startError == dos::kOk && outcome.exitCode == 0;
}

std::string EncoderMissingText(const EncoderOutcome& outcome) {
  if (!outcome.found) return "7PLUS.EXE not found";
  if (outcome.startError != dos::kOk) {
    return "7PLUS.EXE could not be started: DOS error " + std::to_string(outcome.startError);
  }
  return "";
}

std::string EncoderFailureText(const EncoderOutcome& outcome) {
  if (std::string missing = EncoderMissingText(outcome); !missing.empty()) return missing + ", nothing is sent.";
  return "7PLUS.EXE failed (exit code " + std::to_string(outcome.exitCode) + "), no part is sent.";
}

EncoderOutcome RunEncoderFound(const std::string& program, const RunState& run) {
  EncoderOutcome outcome;
  // The default outcome already means not found, so an empty program never reaches FullPath or
  // Exec.
  if (program.empty()) return outcome;
  outcome.found = true;
  dos::Redirection noInput;
  noInput.input = "NUL";
  // On kFileNotFound the whole outcome is reset, exitCode included, so the report says "7PLUS.EXE
  // not found" and not "could not be started".
  outcome.startError = dos::Exec(dos::FullPath(program), run.encoderArgs, outcome.exitCode, noInput);
  // Gone between the search and the start: not found after all.
  if (outcome.startError == dos::kFileNotFound) outcome = EncoderOutcome{};
  return outcome;
}

EncoderOutcome RunEncoder(const RunState& run) { return RunEncoderFound(common::FindSevenPlus(), run); }

EncoderOutcome RunEncoderFromPath(const RunState& run) { return RunEncoderFound(common::FindSevenPlusOnPath(), run); }

}  // namespace manager
