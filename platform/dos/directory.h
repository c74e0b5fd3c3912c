// Directories and directory entries: current directory, make and remove, rename, delete,
// attributes and time stamps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/tasks.h"
#include "platform/dos/error.h"

namespace dos {

// Changes the current directory of the drive the path names (the current drive unless given).
DosError ChangeDir(std::string_view dosPath);
// Makes the drive of a letter ("D" or "D:") the current drive.
DosError ChangeDrive(std::string_view drive);
// Changes the current directory and, when the path names a drive, makes that drive current
// (as a program's ChDir does).
DosError ChangeCurrentDir(std::string_view dosPath);
DosError MakeDir(std::string_view dosPath);
DosError RemoveDir(std::string_view dosPath);

// Renames a file or directory; the new name must not exist and must be on the same drive.
DosError RenameFile(std::string_view oldPath, std::string_view newPath);
// Puts a file in the place of another of the same directory in one step, so that the old
// content stays whole until the new one is complete; a read-only target is access denied.
DosError ReplaceFile(std::string_view newFile, std::string_view target);
// Deletes a file (not a directory, not a read-only file).
DosError DeleteFile(std::string_view dosPath);
// DeleteFile for the files of dosPaths that are there: a path that finds no file, or finds the
// one at keptHost (a host path, "" for none), is passed over. The paths are looked up on the
// calling thread and the files removed by the runner's tasks (dos::RunTasks, or
// base::RunInOrder for a few), in no order. A read-only file fails before any is removed;
// else the first failure in the order of dosPaths counts.
DosError DeleteFilesThere(const std::vector<std::string>& dosPaths, const std::string& keptHost,
                          const base::TaskRunner& runner);

DosError GetAttributes(std::string_view dosPath, uint8_t& attributes);
DosError GetFileTime(std::string_view dosPath, uint32_t& packed);
DosError SetFileTime(std::string_view dosPath, uint32_t packed);

}  // namespace dos
