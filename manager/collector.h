// The "EXTRACT" mode: collecting the 7plus blocks of an incoming message file.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"
#include "platform/dos/file.h"

namespace manager {

// The 7plus block of the message in hand, kept in the manager directory (not the block line
// reader's file).
constexpr const char* kBlockInHand = "KAMBU.TMP";

// incomingPath is the second command-line argument as given ("" when there is none).
void ExtractMessages(RunState& run, const ManagerConfig& config, const std::string& incomingPath);

// Reads one message of the open incoming message file and handles the 7plus block it carries.
// The current directory is the manager directory.
void CollectMessage(RunState& run, const ManagerConfig& config, dos::DosFile& incoming);

}  // namespace manager
