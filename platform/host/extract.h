// EXTRACT: the host hands a station's incoming message file to that station's KAMBU.
#pragma once

#include <string>

// Runs "KAMBU EXTRACT <incoming file>" with the file's directory (the station's BRAVLIN
// directory, which holds KAMBU.CFG) as current directory. Returns a DOS error; exitCode is
// KAMBU's.
int RunStationExtract(const std::string& incomingPath, int& exitCode);
