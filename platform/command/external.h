// Any other command name is a program: found as NAME, NAME.COM or NAME.EXE in the current
// directory and then along PATH, and started with the rest of the line as its tail.
#pragma once

#include <string>

#include "platform/dos/exec.h"

namespace command {

// The program's exit code, or 1 with "Bad command or file name" when there is none to start.
int RunExternal(const std::string& name, const std::string& args, const dos::Redirection& redirection);

}  // namespace command
