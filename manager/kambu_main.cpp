// KAMBU 2.7, the 7plus manager: a request of the SysOp, "EXTRACT" with an incoming message
// file, or "DELETIME" with an age limit. Every run ends with exit code 0 unless a file
// operation fails.
#include "common/text.h"
#include "manager/banner.h"
#include "manager/collector.h"
#include "manager/config.h"
#include "manager/error_messages.h"
#include "manager/help.h"
#include "manager/purge.h"
#include "manager/request.h"
#include "manager/run_state.h"
#include "manager/send.h"
#include "manager/work_dir.h"
#include "platform/dos/drives.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"

namespace {

void Dispatch(RunState& run, const ManagerConfig& config) {
  if (run.argument == "EXTRACT") {
    ExtractMessages(run, config, dos::ParamStr(2));
  } else if (run.argument == "DELETIME") {
    PurgeOldFiles(run, config, dos::ParamStr(2));
    ChangeToStartDir(run);
  } else {
    // Later steps reopen the request from other directories.
    run.requestPath = dos::FullPath(run.argument);
    ParseRequest(run, run.requestPath);
    if (SenderIsSysOp(run, config)) {
      HandleSendRequest(run, config, run.title);
    } else {
      WriteRefusal(run);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  RunState run;
  ManagerConfig config;
  run.startDir = Cut(dos::GetCurrentDir(), kLineMax);
  run.importPath = Cut(run.startDir + "\\BRAVLIN.IN", kLineMax);
  MakeDirectories(run);
  run.credit = Cut(StoredCredit(), kCreditMax);
  UnscrambleCredit(run.credit);
  LoadConfig(run, config);
  if (dos::ParamCount() == 0) {
    ShowHelp(run, config);
    dos::Halt(0);
  }
  // For the run only: the record keeps the work directory as the SysOp typed it.
  config.workDir = FullWorkDir(config.workDir);
  ClearRequestState(run);
  run.argument = UpperCase(Cut(dos::ParamStr(1), kLineMax));
  Dispatch(run, config);
  dos::Halt(0);
}
