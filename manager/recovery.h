// What an EXTRACT finds in the manager directory before it reads the incoming file: the work
// of runs that a kill, a power cut or a failed decoder cut short.
#pragma once

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// In the manager directory, under the station's lock, before the incoming file is read:
// finishes a decode that was cut short and removes what a killed 7PLUS.EXE left under a
// temporary name in the manager directory and the encoder's directory.
void FinishCutShortWork(RunState& run, const ManagerConfig& config);

// After the incoming file is read (whose messages may still bring a set's part a killed run
// saved): decodes every complete set that waits, one whose decode failed or whose last part
// came while no decoder ran.
void DecodeWaitingSets(RunState& run, const ManagerConfig& config);

}  // namespace manager
