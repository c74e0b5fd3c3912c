// A folder that one process sees as its own: how several dialogues at once each keep a state
// file of their own at the one fixed name.
#pragma once

#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// Gives this process, and what it starts from now on, a folder of its own in place of the
// folder at a DOS path: it holds the same entries (the very files and subfolders, shared with
// everyone else), less the one named leftOut (any case), but what is made or removed directly
// in it stays this process's own and is gone when the process ends. Linux: a mount namespace
// of its own (in a user namespace of its own when the process may not mount), a small memory
// file system over the folder and each entry bound into it. Returns a DOS error, the folder
// as it was when it fails.
DosError MakeFolderPrivate(std::string_view dosDirectory, std::string_view leftOut);

// Takes the folder's turn lock for as long as the process runs, without waiting; busy is set
// (and 0 returned) when another process holds it.
DosError TakeFolderTurn(std::string_view dosDirectory, bool& busy);

}  // namespace dos
