// The shell's one way to the remote user: DOS standard output.
#pragma once

#include <string_view>

namespace shell {

// Writes the first 128 characters of text to standard output; no line end is added and the
// result of the write is not tested.
void ConsoleWrite(std::string_view text);

// Writes text and CR LF (cut together at 128 characters).
void ConsoleWriteLine(std::string_view text);

}  // namespace shell
