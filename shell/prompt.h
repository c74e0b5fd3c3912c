// The prompt that ends every run that goes on with the dialogue.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// Returns the characters of s before the first separator and leaves s holding those after it
// (empty when the separator is absent or last); without a separator the whole of s.
std::string CutAt(std::string& s, char separator);

// "{CALL} [C:\BRAVLIN\USERS] >": the call without its SSID, no line end.
void WritePrompt(const ShellRun& run);

}  // namespace shell
