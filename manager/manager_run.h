// One run of the manager as its command line asks for it: a request of the SysOp, "EXTRACT"
// with an incoming message file, "DELETIME" with an age limit, or the help screen. The layer
// is set up (dos::Startup) before; the program ends with exit code 0 after it unless a file
// operation failed.
#pragma once

void RunManager();
