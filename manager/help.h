// The help screen of a run without arguments.
#pragma once

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

void ShowHelp(const RunState& run, const ManagerConfig& config);

}  // namespace manager
