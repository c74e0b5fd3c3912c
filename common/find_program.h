// Finding a program as DOS finds a command, and so "7PLUS.EXE", as the manager and the join
// server both do.
#pragma once

#include <string>

// name when it is in the current directory, else the first PATH entry holding it (entry + "\"
// unless the entry ends in "\" or ":", + name); "" when none does. A directory or volume label
// of that name is no hit.
std::string FindProgram(const std::string& name);

// As FindProgram, but only along PATH: for a current directory that holds files from outside.
std::string FindOnPath(const std::string& name);

// FindProgram("7PLUS.EXE").
std::string FindSevenPlus();

// FindOnPath("7PLUS.EXE").
std::string FindSevenPlusOnPath();
