// The bounds of what BRVDOS starts: the BRAVLIN.CFG keys that set them, the confinement every
// run of the command processor gets, and the one line that says what stopped a run.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/confinement.h"
#include "shell/shell_run.h"

namespace shell {

// Takes a BRAVLIN.CFG line "KEY VALUE" when KEY is a bound's key (upper-cased) and no earlier
// line of the reading (keysSeen) set that bound: DOSCPUTIME and DOSRUNTIME (seconds), DOSMEMORY, DOSFILESIZE and
// DOSTREESIZE (megabytes), DOSPROCESSES, and DOSLANDLOCK REQUIRED. A value that is no whole
// number from 1 to 999999 (or neither REQUIRED nor OPTIONAL) leaves the default and is noted
// in settingFaults. Any other key is passed over.
void TakeBoundSetting(ShellRun& run, const std::string& key, const std::string& value,
                      std::vector<std::string>& keysSeen);

// The confinement of a run: the bounds, and with the kernel's Landlock the user tree to work
// in and the folders of the command processor and of PATH to run programs from.
dos::Confinement RunConfinement(const ShellRun& run);

// "ERROR: Command stopped: it ran too long." and the like; "" for none.
std::string StopMessage(dos::Stop stop);

// The user tree holds more than its bound (or cannot be measured): nothing more may be written.
bool UserTreeFull(const ShellRun& run);
constexpr const char* kTreeFullMessage = "ERROR: The user directory tree is full.";

// Where the kernel offers no Landlock and the SysOp requires it, commands that start programs
// are refused with this line.
bool KernelConfinementMissing(const ShellRun& run, int kernelVersion);
constexpr const char* kNoKernelMessage = "ERROR: Command not available: the kernel cannot confine it.";

// The lines the opening of a dialogue writes on standard error: faulty settings, and once
// that the kernel offers no Landlock.
void WriteConfinementNotes(const ShellRun& run, int kernelVersion);

}  // namespace shell
