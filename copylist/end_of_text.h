// DOS text files end at their end-of-file mark (Ctrl-Z): what follows it is no text.
#pragma once

#include <string>

// Cuts the line before its first end-of-file mark; true when it held one.
bool CutAtEndOfFileMark(std::string& line);
