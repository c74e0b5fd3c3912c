// One KAMBU at a time in the manager directory: two runs would share its block file, its
// sets and the encoder's directory.
#pragma once

#include "manager/run_state.h"

namespace manager {

// Takes the manager directory's lock when the directory exists, waiting for another KAMBU at
// most LOCKWAIT seconds; a wait that ends is a run-time error that names the directory.
void HoldStation(RunState& run);
// Releases it (nothing when it is not held).
void ReleaseStation(RunState& run);

}  // namespace manager
