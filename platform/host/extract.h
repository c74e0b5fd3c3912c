// EXTRACT: the host hands a station's incoming message file to that station's KAMBU.
#pragma once

#include <string>

namespace host {

// Runs "<manager> EXTRACT <incoming file>" with the file's directory (the station's BRAVLIN
// directory, which holds KAMBU.CFG) as current directory; manager is the program's name,
// "KAMBU" or "KAMBU17A". Returns a DOS error; exitCode is the manager's.
int RunStationExtract(const std::string& incomingPath, const std::string& manager, int& exitCode);

}  // namespace host
