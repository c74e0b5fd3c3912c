// The dialogue's directory: the current directory between BRVDOS's runs, kept in the state
// file.
#pragma once

#include <string>

namespace shell {

// The current directory of the current drive as DOS reports it: upper case.
std::string CurrentDirectory();

// Changes to a directory and its drive; a failure stops the run (fatal I/O failure).
void ChangeToDirectory(const std::string& directory);

// Writes the directory state file: one line, the directory (fatal on failure).
void WriteStateFile(const std::string& directory);
// Deletes the directory state file (fatal on failure): the dialogue is over.
void DeleteStateFile();

}  // namespace shell
