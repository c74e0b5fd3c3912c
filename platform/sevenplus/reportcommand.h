#pragma once

#include "platform/sevenplus/arguments.h"

namespace sevenplus {

// Answers the error report NAME.ERR with correction files in the current directory, built
// from the original named second (the file itself, or the directory that holds it);
// returns the exit code.
int ReportCommand(const SevenPlusRun& run);

}  // namespace sevenplus
