// Durability: what a power cut must not take. A file whose loss would lose received or queued
// data is flushed to the disk (its bytes, then its folder's entry) before anything it replaces
// or came from is deleted. Programs ask for it here; only the layer calls fsync.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tasks.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace dos {

// Sends the file's waiting lines and then its bytes to the disk.
DosError SyncFile(DosFile& file);
// Starts sending the bytes [offset, offset + count) of the file to the disk without waiting,
// so that the SyncFile or PlaceFiles that must follow waits for less; that one reports a
// failure. Pages the range holds only in part are left to it: a write into the rest of such a
// page would wait for the disk. As WriteAt (file.h), it calls the host only: a task may call
// it, and no lines written to the file may be waiting.
void StartWriteback(const DosFile& file, uint64_t offset, uint64_t count);
// SyncFile, then CloseFile: the first failure counts.
DosError CloseFileDurably(DosFile& file);
// Sends the folder that holds the entry of dosPath (a new, renamed or deleted name) to the disk.
DosError SyncFolderOf(std::string_view dosPath);

// RenameFile, then the folders of both names to the disk.
DosError RenameFileDurably(std::string_view oldPath, std::string_view newPath);
// DeleteFile, then its folder to the disk.
DosError DeleteFileDurably(std::string_view dosPath);

// Writes bytes under a temporary name beside dosPath, flushes them to the disk (with the stamp
// as date and time when it is not 0) and renames the file into place, replacing a file of the
// name: a reader finds the old file or the whole new one, also after a kill or a power cut.
// On a failure the temporary file is removed and dosPath is unchanged.
DosError WriteFileInPlace(std::string_view dosPath, std::string_view bytes, uint32_t stamp);

// WriteFileInPlace in two steps, for a file written in pieces under a name that is free: a new
// file under a temporary name beside dosPath, and, once it is written, that file flushed (with
// the stamp when it is not 0), closed and renamed into place. Where a file of dosPath is there
// by then, it stays, and so does the temporary file, open: taken says so. On a failure of the
// second the temporary file is removed.
DosError CreateTemporaryBeside(std::string_view dosPath, std::string& temporary, DosFile& file);
DosError PlaceTemporaryFile(DosFile& file, const std::string& temporary, std::string_view dosPath, uint32_t stamp,
                            bool& taken);

// WriteFileInPlace for several files, whose flush is paid once: each is written whole under a
// temporary name beside its own (AddFileToBatch), and PlaceFiles sends them all to the disk,
// renames each into place and then flushes each folder once. Until then none of them is in
// place. On a failure the files not placed are removed; each placed one is whole.
struct BatchFile {
  DosFile file;
  std::string temporary;
  std::string temporaryHost;
  std::string dosPath;
  ResolvedPath place;      // dosPath as it was resolved when the file was added
  std::string hostFolder;  // of the temporary file and of its place, flushed once it is placed
  uint32_t stamp = 0;
};
struct FileBatch {
  std::vector<BatchFile> files;
  uint32_t owner = 0;  // the process number in the temporary names, taken at the first file
  // Each file flushed on its own (their writes started when they were added) rather than
  // their file system at once, which would also wait for every other file written there.
  bool flushEachFile = false;
};
DosError AddFileToBatch(FileBatch& batch, std::string_view dosPath, std::string_view bytes, uint32_t stamp);
// The same for a file that is written already (and closed): it is renamed to the temporary
// name beside dosPath, so that its own name is free again, and its write to the disk starts.
// Such a batch flushes each file on its own; it holds a handle for each of them.
DosError AddWrittenFileToBatch(FileBatch& batch, std::string_view oldPath, std::string_view dosPath);
DosError PlaceFiles(FileBatch& batch);
// AddFileToBatch for several files whose bytes are made on the processors' threads: each of
// dosPaths is created under its temporary name on the calling thread; then the runner
// (dos::RunTasks, or base::RunInOrder for little work) runs make(i) for each as a task, and the
// task writes the bytes it returns (which must live until the call returns) into the file of
// dosPaths[i], while `meanwhile` runs on the calling thread. A failure drops the batch, as
// AddFileToBatch does; `meanwhile` runs in any case.
DosError AddFilesMadeByTasks(FileBatch& batch, const std::vector<std::string>& dosPaths,
                             const std::function<std::string_view(int)>& make, uint32_t stamp,
                             const base::TaskRunner& runner, const std::function<void()>& meanwhile);

// Whether a name is one of the temporary names WriteFileInPlace uses ("~" and seven hex
// digits, extension "$" and two hex digits): a file of such a name that is left over was cut
// short by a kill.
bool IsTemporaryName(std::string_view name);

// Removes from a directory (its DOS path, "" for the current one) the files that
// WriteFileInPlace left under a temporary name when a kill stopped their program: those whose
// process no longer runs. A directory that cannot be read is its DOS error.
DosError RemoveStaleTemporaries(std::string_view directory);
// The same where it costs no listing that the run does not make anyway: where the run has
// listed the directory, or where it is small (a listing of it costs about what a look at a few
// names does). Elsewhere the leftovers stay for a run that lists it.
DosError RemoveStaleTemporariesIfListed(std::string_view directory);

}  // namespace dos
