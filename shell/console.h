// The shell's one way to the remote user: DOS standard output.
#pragma once

#include <string>
#include <string_view>

// Writes the first 128 characters of text to standard output; no line end is added and the
// result of the write is not tested.
void ConsoleWrite(std::string_view text);

// Writes text and CR LF (cut together at 128 characters).
void ConsoleWriteLine(std::string_view text);

// The current directory of the current drive as DOS reports it: upper case.
std::string CurrentDirectory();

// Changes to a directory and its drive; a failure stops the run (fatal I/O failure).
void ChangeToDirectory(const std::string& directory);

// Writes the directory state file: one line, the directory (fatal on failure).
void WriteStateFile(const std::string& directory);
// Deletes the directory state file (fatal on failure): the dialogue is over.
void DeleteStateFile();
