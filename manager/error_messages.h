// The messages that answer a request instead of carrying it out.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// "This server can only be used by the SysOp !", to run.sender; held back, with a console
// line, when the sender holds a control character.
void WriteRefusal(const RunState& run);

// "File " + name + " not exist !" and the listing of the work directory, to run.sender.
void WriteNameError(const RunState& run, const ManagerConfig& config, const std::string& name);

// The request grammar, to run.sender.
void WriteSyntaxError(const RunState& run, const ManagerConfig& config);

}  // namespace manager
