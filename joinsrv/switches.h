// The join server's command line: "-c", "-i", "-o" with their values, "?" for the help screen.
#pragma once

#include <string>

#include "joinsrv/settings.h"

namespace joinsrv {

// text with "\" appended unless it already ends with one; "" gives "\".
std::string AddBackslash(const std::string& text);

// Walks the arguments from the first and sets the settings, echoing each on the screen; "?" or
// "-?" shows the help screen and ends the program with exit code 0.
void ReadSwitches(JoinSettings& settings);

}  // namespace joinsrv
