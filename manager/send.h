// Carrying out a request of the SysOp: the file is encoded by 7PLUS.EXE and its parts queued,
// with an optional INFO message that announces it.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// Sends the file title of the work directory to run.destination, or answers with the name
// error or syntax error message. Leaves the start directory as current directory.
void HandleSendRequest(RunState& run, const ManagerConfig& config, const std::string& title);

}  // namespace manager
