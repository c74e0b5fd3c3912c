// One run of BRVCC as its command line asks for it: the mail file read, and a copy of the mail
// queued to every recipient of its .CC line. The layer is set up (dos::Startup) before.
#pragma once

namespace copylist {

// The program's exit code: 0, or kExitNothingToCopy.
int RunCopyList();

}  // namespace copylist
