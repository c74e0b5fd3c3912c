// Noting the DOS path of a failed operation, for the fatal report that may follow.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// Notes dosPath in its full form ("C:\BRAVLIN\USERS") when error is a failure, and the
// DOS_DRIVE_<letter> that names no folder when the path's drive is missing for that reason;
// returns error.
DosError FailedOn(DosError error, std::string_view dosPath);

// The full form of a DOS path, also where it cannot be resolved (a directory on the way or
// its drive missing): then the current directory of its drive before a relative path.
std::string FullPathText(std::string_view dosPath);

}  // namespace dos
