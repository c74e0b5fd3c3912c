/*
 * Starts 7PLUS.EXE with the prepared arguments and hands back its exit code. The entry points
 * differ only in where the program is looked up; RunEncoderFound does the running for all of them.
 */
#include "manager/run_encoder.h"

#include <string>

#include "common/find_program.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"
#include "platform/sevenplus/exitcodes.h"

int RunEncoderFound(const std::string& program, const RunState& run) {
  if (program.empty()) return 0;
  int exitCode = 0;
  // A failed start drops exitCode and returns 0, the same answer as for a program not found.
  if (dos::Exec(dos::FullPath(program), run.encoderArgs, exitCode) != dos::kOk) return 0;
  return exitCode;
}

int RunEncoder(const RunState& run) { return RunEncoderFound(FindSevenPlus(), run); }

int RunEncoderFromPath(const RunState& run) { return RunEncoderFound(FindSevenPlusOnPath(), run); }

// Only these codes count as failure; another nonzero code still lets the send go on to queue the
// parts.
bool EncodingFailed(int exitCode) {
  return exitCode == sevenplus::kExitNotFound || exitCode == dos::kDiskFull ||
         exitCode > dos::kKilledBySignal;
}
