/*
 * Guards the manager directory with a folder lock, kept in run.stationLock from HoldStation until
 * ReleaseStation.
 */
#include "manager/station_lock.h"

#include "manager/config.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace manager {

void HoldStation(RunState& run) {
  // A handle of 0 or more means this run already holds the lock.
  if (run.stationLock.handle >= 0 || !dos::DirectoryExists(kManagerDir)) return;
  int error = dos::LockFolder(kManagerDir, run.stationLock);
  if (error == dos::kSharingViolation) dos::FatalIoError(error, "another KAMBU works in \\KAMBU");
  dos::Check(error);
}

void ReleaseStation(RunState& run) { dos::UnlockFolder(run.stationLock); }

}  // namespace manager
