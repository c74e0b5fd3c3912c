#include "manager/help.h"

#include "manager/banner.h"
#include "platform/dos/console.h"

void ShowHelp(const RunState& run, const ManagerConfig& config) {
  dos::WriteOutLine("");
  dos::WriteOutLine("  " + BannerLine(run));
  dos::WriteOutLine("");
  dos::WriteOutLine("  Please read the doc file");
  dos::WriteOutLine("");
  dos::WriteOutLine("  Your CALL ............ : " + config.call);
  dos::WriteOutLine("  Your Home-BBS ........ : " + config.homeBbs);
  dos::WriteOutLine("  Max length of 7+ files : " + config.maxLength);
  dos::WriteOutLine("  Work directory ....... : " + config.workDir);
  dos::WriteOutLine("");
  dos::WriteOutLine("                   73 de " + run.credit);
}
