// The screening of a command's arguments before it runs.
#pragma once

#include <string>

#include "shell/confinement.h"
#include "shell/shell_run.h"

namespace shell {

// A CD that would leave the user tree, refused before it runs or undone after it ran.
constexpr const char* kCdMessage = "ERROR: Not authorized to perform command.";

// COPY's source and target (its first two file words; /A and /B are no file words) hold no
// "..", no foreign absolute path and no root-relative path outside the user directory's path.
bool CopyArgumentsAllowed(const ShellRun& run, const std::string& tail);

// The message of the first screening test that the command fails, "" when it may run. The
// confinement test of every argument comes after the substring tests, so their messages stay.
std::string ScreeningMessage(const ShellRun& run, const std::string& word, const std::string& verb,
                             const std::string& tail, ArgumentReader reader);

}  // namespace shell
