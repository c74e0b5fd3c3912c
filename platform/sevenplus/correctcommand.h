#pragma once

#include <string>

#include "platform/sevenplus/arguments.h"

namespace sevenplus {

// Goes on with the metafile NAME.7MF: re-sent parts NAME.Pxx first, then NAME.COR and
// NAME.C01 ..., or only `correctionFile` when one is named; returns the exit code.
int CorrectCommand(const SevenPlusRun& run, const std::string& correctionFile);

}  // namespace sevenplus
