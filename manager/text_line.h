// Reading a text file into the manager's line buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "manager/run_state.h"
#include "platform/dos/file.h"

// Reads the next line, keeping its first maxLength characters (the rest of the line is
// skipped). False, with an empty line, when none is left. A read failure is a run-time error.
bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength);

// The same for the request message file, a DOS text whose text ends at an end-of-file mark
// (Ctrl-Z): the line ends before the mark and nothing after it is read, so that no mark is
// copied into the host import file, where it would cut off what follows it.
bool ReadRequestLine(dos::DosFile& file, std::string& line, size_t maxLength);

// Lines that come from files this program did not write (part and correction files, the
// encoded info file) are copied into import messages only when each, cut to maxLength as it
// is copied, fits one (FitsImportMessage). "" when every line of the files of the current
// directory does (a file that cannot be opened has none to copy); else the report line that
// names the first file with one that would end or cut the message, and that nothing is sent.
std::string UnfitFileText(const std::vector<std::string>& files, size_t maxLength);
