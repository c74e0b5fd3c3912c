// The request message file: a header line ending in "< " and the sender's call, the title
// line (the file to send), and body lines with the destination, PART, INF7 and INFO.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"
#include "platform/dos/file.h"

namespace manager {

// Reads the next non-empty line into run.line, upper-cased; empty at the end of the file.
void NextBodyLine(RunState& run, dos::DosFile& file);

// Fills the request fields of run from the request message file at path, and requestFits. A file that cannot
// be opened ends the program with exit code 0 and no output.
void ParseRequest(RunState& run, const std::string& path);

// The sender check: the request comes from the configured call, same bytes; an empty call
// accepts nobody.
bool SenderIsSysOp(const RunState& run, const ManagerConfig& config);

}  // namespace manager
