/*
 * Empties the request fields of a run and restores its start directory.
 */
#include "manager/run_state.h"

#include <string>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"

namespace manager {

void ClearRequestState(RunState& run) {
  run.title.clear();
  run.destination.clear();
  run.infoDestination.clear();
  run.partRange.clear();
  run.infoOpen = false;
  run.infoGiven = false;
  // Starts true because NoteFit only ands into it: one unfit line keeps it false.
  run.requestFits = true;
  run.inf7Given = false;
  run.toAuto7p = false;
  run.corMode = false;
}

void ChangeToStartDir(const RunState& run) {
  // "C:\BBS" gives drive "C".
  dos::Check(dos::ChangeDrive(run.startDir.substr(0, 1)));
  dos::Check(dos::ChangeDir(run.startDir));
}

}  // namespace manager
