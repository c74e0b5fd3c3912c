// BRVCC's command line: BRVCC MailFile, or "?" / "-?" for the help screen.
#pragma once

#include "copylist/copy_run.h"

namespace copylist {

// Sets mailFileName (the last argument counts), or ends the program: after the help screen
// with exit code 0, without a mail file name with exit code 16.
void ReadCommandLine(CopyRun& run);

}  // namespace copylist
