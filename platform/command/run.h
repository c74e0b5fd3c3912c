// One command line of "/C": redirections taken out, then an internal command or a program.
#pragma once

#include <string>

namespace command {

// The exit code of the line: the program's, 0 after an internal command, 1 after a failure.
int RunCommandLine(std::string line);

}  // namespace command
