// Files that several programs append to while another consumes them (the host's import files
// and incoming files), and folders that one program at a time works in.
//
// A holder takes the exclusive flock(2) lock of the file, as SHARE's deny-write open did on
// DOS: released by the kernel when the holder ends, however it ends, held by the open file
// and not lost when the program closes another handle of the same file, and takeable by a
// host script with flock(1). Before its first append since the last commit, the holder leaves
// a rollback record beside the file (host name + ";rollback", a name no DOS program sees)
// holding the file's size, on the disk; the commit removes it. Whoever takes the lock next
// and finds a record cuts the file back to that size: after a kill or a power cut the file
// holds only what was committed.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace dos {

struct SharedFile {
  SharedFile() = default;
  SharedFile(SharedFile&&) = default;
  SharedFile& operator=(SharedFile&&) = default;
  // A file with appends since its commit keeps its handle open for the commit at the
  // program's end, also when its record goes first.
  ~SharedFile();

  DosFile file;  // open for reading and for appending at the end
  std::string dosPath;
  std::string host;
  bool recordWritten = false;  // appends since the last commit
};

// Opens the file and takes its lock, waiting for its holder at most LOCKWAIT seconds (60
// when unset). A file deleted by its holder meanwhile is opened again by its name. create:
// a missing file is made; without it, a file that may not be written is opened for reading
// (and so locked). Errors: 2 when it is missing and not made, 32 when the wait ended.
DosError LockSharedFile(std::string_view dosPath, bool create, SharedFile& shared);

// Appends bytes with one write at the end of the file. A write that fails is cut off again,
// and what came before it is committed.
DosError AppendShared(SharedFile& shared, std::string_view bytes);

// Makes the appends since the last commit durable and removes the rollback record.
DosError CommitShared(SharedFile& shared);

// Commits and releases the file. A program that ends while it holds a file (a run-time error
// too) commits it; only a kill leaves the appends to be rolled back.
DosError UnlockSharedFile(SharedFile& shared);

// The consumer's end: deletes the file (its folder to the disk) and releases it.
DosError DeleteSharedFile(SharedFile& shared);

// Whether a host name is that of a rollback record (NAME;rollback), which no DOS program sees.
bool IsRollbackRecordName(std::string_view hostName);

// One program at a time in a folder: its lock, taken with the same wait.
struct FolderLock {
  int handle = -1;
};
DosError LockFolder(std::string_view dosPath, FolderLock& lock);
void UnlockFolder(FolderLock& lock);

}  // namespace dos
