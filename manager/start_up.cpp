#include "manager/start_up.h"

#include "base/text.h"
#include "manager/banner.h"
#include "manager/collector.h"
#include "manager/config.h"
#include "manager/error_messages.h"
#include "manager/help.h"
#include "manager/message.h"
#include "manager/purge.h"
#include "manager/request.h"
#include "manager/run_state.h"
#include "manager/send.h"
#include "manager/station_lock.h"
#include "manager/work_dir.h"
#include "platform/dos/drives.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"

namespace manager {

namespace {

void Dispatch(RunState& run, const ManagerConfig& config) {
  if (run.argument == "EXTRACT") {
    ExtractMessages(run, config, dos::ParamStr(2));
  } else if (run.argument == "DELETIME") {
    HoldStation(run);
    PurgeOldFiles(run, config, dos::ParamStr(2));
    ChangeToStartDir(run);
  } else {
    // Later steps reopen the request from other directories.
    run.requestPath = dos::FullPath(run.argument);
    HoldStation(run);
    ParseRequest(run, run.requestPath);
    if (SenderIsSysOp(run, config)) {
      HandleSendRequest(run, config, run.title);
    } else {
      WriteRefusal(run);
    }
  }
}

}  // namespace

void RunManager(const Release& release) {
  RunState run;
  run.release = &release;
  ManagerConfig config;
  run.startDir = base::Cut(dos::GetCurrentDir(), release.lineMax);
  run.importPath = base::Cut(run.startDir + "\\BRAVLIN.IN", release.lineMax);
  run.credit = ReadableCredit(release);
  // The settings are asked before the tree is made and written after it, so that a set-up
  // whose answers do not come changes nothing.
  bool asked = LoadConfig(run, config);
  if (release.makesTreeAtStart) MakeDirectories(run);
  if (asked) WriteConfig(config);
  if (dos::ParamCount() == 0) {
    ShowHelp(run, config);
    return;
  }
  // For the run only: the record keeps the work directory as the SysOp typed it.
  config.workDir = FullWorkDir(config.workDir);
  ClearRequestState(run);
  run.argument = base::UpperCase(base::Cut(dos::ParamStr(1), release.lineMax));
  Dispatch(run, config);
  CommitMessages(run);
  ReleaseStation(run);
}

}  // namespace manager
