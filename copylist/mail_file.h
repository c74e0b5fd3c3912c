// Reading the mail file: its header line, its last .CC line and its other lines.
#pragma once

#include "copylist/copy_run.h"

// Fills headerLine, ccList and lineStore from the file mailFileName. Opening or reading the
// file stops the program when it fails.
void ReadMailFile(CopyRun& run);
