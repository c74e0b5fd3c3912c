// Reading the mail file: its header line, its last .CC line and its other lines.
#pragma once

#include "copylist/copy_run.h"

namespace copylist {

// Fills headerLine, ccList and lineStore from the file mailFileName; the mail ends at a
// Ctrl-Z or at a line starting with "/EX". fitsImportFile tells whether its lines can go into
// import messages as they are. Opening or reading the file stops the program when it fails.
void ReadMailFile(CopyRun& run);

}  // namespace copylist
