// The "DELETIME" mode: purging old files of the manager directory.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// ageText is the second command-line argument as given ("" when there is none).
void PurgeOldFiles(RunState& run, const ManagerConfig& config, const std::string& ageText);

}  // namespace manager
