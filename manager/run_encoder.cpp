#include "manager/run_encoder.h"

#include <string>

#include "common/find_program.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

namespace {

void RunFound(const std::string& program, const RunState& run) {
  if (program.empty()) return;
  int exitCode = 0;
  dos::Exec(dos::FullPath(program), run.encoderArgs, exitCode);
}

}  // namespace

void RunEncoder(const RunState& run) { RunFound(FindSevenPlus(), run); }

void RunEncoderFromPath(const RunState& run) { RunFound(FindSevenPlusOnPath(), run); }
