// Reading text files into the manager's line buffer: incoming, error, part and info files
// with ReadTextLine, the request message file with ReadTextLineToMark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/text_file_line.h"
#include "manager/run_state.h"

namespace manager {

// Lines that come from files this program did not write (part and correction files, the
// encoded info file) are copied into import messages only when each, cut to maxLength as it
// is copied, fits one (FitsImportMessage). "" when every line of the files of the current
// directory does (a file that cannot be opened has none to copy); else the report line that
// names the first file with one that would end or cut the message, and that nothing is sent.
std::string UnfitFileText(const std::vector<std::string>& files, size_t maxLength);

}  // namespace manager
