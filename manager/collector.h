// The "EXTRACT" mode: collecting the 7plus blocks of an incoming message file.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

// incomingPath is the second command-line argument as given ("" when there is none).
void ExtractMessages(RunState& run, const ManagerConfig& config, const std::string& incomingPath);
