// The scan of the working directory: every first part ("P01") and every combined file ("7PL")
// is handed to 7PLUS.EXE, through the command processor, to be joined and decoded into the
// completed-files directory.
#pragma once

#include <string>

#include "joinsrv/settings.h"

namespace joinsrv {

// The last three characters of a directory entry's name, upper-cased.
std::string ExtensionTestText(const std::string& name);
// The name without its last four characters.
std::string BaseName(const std::string& name);

// Changes to the completed-files directory (a failure ends the program with its DOS error),
// finds the decoder and starts it once per set found in the working directory.
void ScanAndJoin(const JoinSettings& settings);

}  // namespace joinsrv
