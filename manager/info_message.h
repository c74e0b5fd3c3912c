// The INFO message that announces a sent file: the INFO text of the request and the INF7 line,
// itself sent 7plus-encoded. It is composed in run.infoMessage and appended when closed.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// The header, title, banner and empty line; sets run.infoOpen.
void OpenInfoMessage(RunState& run, const ManagerConfig& config);

// The request's lines after its first line containing "INFO", as written.
void AddInfoText(RunState& run, const ManagerConfig& config);

// Writes the info file "_" + the file name (without its directory) from its second character
// to its "." + "INF" in the current directory, has it encoded and adds the encoded lines.
// Returns "", or the report line of an encoding that failed (or left no encoded info file) or
// of an encoded line that would end or cut the message: that holds the send back, and nothing
// of it is added.
std::string AddInfoFile(RunState& run, const ManagerConfig& config, const std::string& name);

// "/EX", and the whole message goes to the host import file.
void CloseInfoMessage(RunState& run);

// The message, open or not, is not sent.
void DropInfoMessage(RunState& run);

}  // namespace manager
