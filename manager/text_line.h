// Reading a text file into the manager's line buffer.
#pragma once

#include <cstddef>
#include <string>

#include "manager/run_state.h"
#include "platform/dos/file.h"

// Reads the next line, keeping its first maxLength characters (the rest of the line is
// skipped). False, with an empty line, when none is left. A read failure is a run-time error.
bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength);

// The same for the request message file, a DOS text whose text ends at an end-of-file mark
// (Ctrl-Z): the line ends before the mark and nothing after it is read, so that no mark is
// copied into the host import file, where it would cut off what follows it.
bool ReadRequestLine(dos::DosFile& file, std::string& line, size_t maxLength);
