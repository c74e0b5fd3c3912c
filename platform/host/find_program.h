// Finding a program as DOS finds a command: the current directory, then PATH.
#pragma once

#include <string>

// The DOS path of the program file name in the current directory or the first PATH entry
// that holds it; "" when none does.
std::string FindProgram(const std::string& name);
