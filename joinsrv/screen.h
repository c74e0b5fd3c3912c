// The join server's screen: banner, help screen, echo lines and time-stamped log lines, all on
// the console screen (standard error), never on standard output.
#pragma once

#include <string>

namespace joinsrv {

void WriteBanner();
void WriteHelpScreen();
// A line without a time stamp (the switches' echo lines).
void ScreenLine(const std::string& text);
// TimeText, a blank, the message.
void LogLine(const std::string& message);

}  // namespace joinsrv
