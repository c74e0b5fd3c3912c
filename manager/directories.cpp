/*
 * Sets up the manager's directories and moves into them. Both functions work through the current
 * directory, so each relative name depends on the change made before it.
 */
#include "platform/dos/directory.h"

#include "manager/config.h"
#include "platform/dos/error.h"

namespace manager {

// Changing into a directory is the test for its existence; the failing changes are expected.
void MakeDirectories(const RunState& run) {
  if (dos::ChangeDir(kManagerDir) != dos::kOk) {
    dos::Check(dos::ChangeDir("\\"));
    dos::Check(dos::MakeDir("KAMBU"));
    dos::Check(dos::ChangeDir(kManagerDir));
  }
  if (dos::ChangeDir("CONVERT") != dos::kOk) {
    dos::Check(dos::MakeDir("CONVERT"));
  } else {
    // The successful test has moved into CONVERT; without this step back, 7PTEMP would be looked
    // for and made beneath it.
    dos::Check(dos::ChangeDir(kManagerDir));
  }
  if (dos::ChangeDir("7PTEMP") != dos::kOk) dos::Check(dos::MakeDir("7PTEMP"));
  ChangeToStartDir(run);
}

void EnterManagerDir(const RunState& run) {
  int error = dos::ChangeDir(kManagerDir);
  if (error == dos::kOk) return;
  // Where the tree is made at start, its absence here ends the run; otherwise it is made now.
  if (run.release->makesTreeAtStart) dos::FatalIoError(error);
  dos::Check(dos::ChangeDir("\\"));
  dos::Check(dos::MakeDir("KAMBU"));
  dos::Check(dos::ChangeDir(kManagerDir));
  dos::Check(dos::MakeDir("CONVERT"));
}

}  // namespace manager
