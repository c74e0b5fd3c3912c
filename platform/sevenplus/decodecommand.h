#pragma once

#include "platform/sevenplus/arguments.h"

namespace sevenplus {

// Decodes the set NAME from NAME.P01 ... or NAME.7PL into the current directory, or, when
// the metafile NAME.7MF is there, goes on with it; returns the exit code.
int DecodeCommand(const SevenPlusRun& run);

}  // namespace sevenplus
