/*
 * Prints the banner, the configured values and a sign-off to the console, with the labels taken
 * from the release in use.
 */
#include "manager/help.h"

#include "manager/banner.h"
#include "platform/dos/console.h"

namespace manager {

void ShowHelp(const RunState& run, const ManagerConfig& config) {
  dos::WriteOutLine("");
  dos::WriteOutLine("  " + BannerLine(run));
  dos::WriteOutLine("");
  dos::WriteOutLine("  Please read the doc file");
  dos::WriteOutLine("");
  const Release::HelpTexts& help = run.release->help;
  // Label and value are joined without a separator, so any spacing between them has to be part of
  // the release's text.
  dos::WriteOutLine(help.call + config.call);
  dos::WriteOutLine(help.homeBbs + config.homeBbs);
  dos::WriteOutLine(help.maxLength + config.maxLength);
  dos::WriteOutLine(help.workDir + config.workDir);
  dos::WriteOutLine("");
  dos::WriteOutLine(help.signOff + run.credit);
}

}  // namespace manager
