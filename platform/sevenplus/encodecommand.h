#pragma once

#include "platform/sevenplus/arguments.h"

namespace sevenplus {

// Encodes the named file into part files in the current directory; returns the exit code.
int EncodeCommand(const SevenPlusRun& run);

}  // namespace sevenplus
