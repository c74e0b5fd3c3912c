#include "manager/encoder.h"

#include <string>

#include "common/find_program.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

void RunEncoder(const RunState& run) {
  std::string program = FindSevenPlus();
  if (program.empty()) return;
  int exitCode = 0;
  dos::Exec(dos::FullPath(program), run.encoderArgs, exitCode);
}
