/*
 * Sends the banner, the help screen and the log to standard error, one line at a time. All of them
 * go through ScreenLine, so redirecting standard output takes none of this text.
 */
#include "joinsrv/screen.h"

#include "common/clock_text.h"
#include "platform/dos/console.h"

namespace joinsrv {

namespace {

// 0xE1 of code page 437 is the beta sign after the version.
constexpr const char* kBanner = "BRV7PSvr Version 1.0\xE1 - a BRAVLIN companion program";

constexpr const char* kHelpScreen[] = {
    "",
    "Format:  BRV7PSvr [Switch] > ImportFileName ",
    "Valid Switches:",
    "-c Configuration file.               (Default: \\BRAVLIN\\GATRIX.CFG)",
    "-i 7+ Working Directory              (Default: none",
    "-o 7+ Completed files                (Default: none",
};

}  // namespace

void WriteBanner() {
  ScreenLine("");
  ScreenLine(kBanner);
  ScreenLine("");
}

void WriteHelpScreen() {
  for (const char* line : kHelpScreen) ScreenLine(line);
}

void ScreenLine(const std::string& text) { dos::WriteErrLine(text); }

// The clock is read on each call, so the lines before and after a join show how long it took.
void LogLine(const std::string& message) { ScreenLine(common::TimeText() + " " + message); }

}  // namespace joinsrv
