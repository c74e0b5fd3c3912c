#pragma once

#include <string>

#include "platform/sevenplus/decoder.h"

// What the program says about a part it cannot use, and the exit code for it.

namespace sevenplus {

std::string PartProblemText(PartProblem problem);

int ExitCodeOfPartProblem(PartProblem problem);

}  // namespace sevenplus
