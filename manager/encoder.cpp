/*
 * Starts the outside 7plus program: the entry points differ in where they search, and
 * RunEncoderFound does the one launch for both.
 */
#include "manager/encoder.h"

#include <string>

#include "common/find_program.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

void RunEncoderFound(const std::string& program, const RunState& run) {
  if (program.empty()) return;
  int exitCode = 0;
  dos::Exec(dos::FullPath(program), run.encoderArgs, exitCode);
}

void RunEncoder(const RunState& run) { RunEncoderFound(FindSevenPlus(), run); }

void RunEncoderFromPath(const RunState& run) { RunEncoderFound(FindSevenPlusOnPath(), run); }
