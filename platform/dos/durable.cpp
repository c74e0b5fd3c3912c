#include "platform/dos/durable.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace dos {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string Hex(uint32_t value, int digits) {
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kHexDigits[value & 0xF];
  return text;
}

// "~" + the process number in seven hex digits + ".$" + a counter: no two programs, and no
// two files of one program, write under the same temporary name at once.
std::string TemporaryName(uint32_t owner, uint32_t counter) {
  return "~" + Hex(owner & 0xFFFFFFF, 7) + ".$" + Hex(counter & 0xFF, 2);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool AllHex(std::string_view text) {
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

// The batch's bytes to the disk, waited for: one file by its own flush; several by one flush
// of their file system through the first file of each folder, which costs about what one
// file's flush does (each file's own flush would wait for the disk once more) and reports a
// failed write of any file of it.
DosError SyncBatch(FileBatch& batch) {
  // Each file's own flush then finds its bytes written and, after the first, their sizes on
  // the disk with the first one's: one wait for the disk, not one for each.
  if (batch.flushEachFile) {
    for (BatchFile& waiting : batch.files) {
      if (waiting.file.handle >= 0) WaitForHostWriteback(waiting.file.handle);
    }
  }
  for (BatchFile& waiting : batch.files) {
    if (waiting.file.handle < 0) continue;
    // An empty write sends the lines that wait for the file and reports their failure.
    if (DosError error = WriteBlock(waiting.file, nullptr, 0)) return FailedOn(error, waiting.dosPath);
    bool wholeFileSystem = batch.files.size() > 1 && !batch.flushEachFile;
    int flushed = wholeFileSystem ? ::syncfs(waiting.file.handle) : ::fsync(waiting.file.handle);
    if (flushed != 0) return FailedOn(ErrorFromHost(errno), waiting.dosPath);
  }
  return kOk;
}

// A failed batch leaves nothing: its files are closed and removed (those it made: a file
// whose name was taken has none).
void DropBatch(FileBatch& batch) {
  for (BatchFile& waiting : batch.files) {
    IgnoreError(CloseFile(waiting.file), "the batch failed: that failure is reported");
    if (waiting.temporary.empty()) continue;
    IgnoreError(DeleteFile(waiting.temporary), "a leftover temporary is swept by RemoveStaleTemporaries");
  }
  batch.files.clear();
}

// A folder that files were renamed in, the first of them, which a failure to flush it names,
// and the host names that went and came, noted in the run's listings together.
struct PlacedFolder {
  std::string host;
  std::string dosPath;
  std::vector<std::string> gone, placed;
};

// A flushed temporary file (closed) renamed into place with its stamp, as ReplaceFile replaces
// a file of its name and RenameFile gives it a new one, with what the lookup of the place when
// the file was added found: a batch of many files looks up none of them again.
DosError RenameOntoPlace(const BatchFile& waiting) {
  const ResolvedPath& place = waiting.place;
  if (place.exists && (place.isDirectory || !place.writable)) return kAccessDenied;
  if (!place.exists && !NewEntryName(place.parts.back())) return kPathNotFound;
  if (waiting.stamp != 0) {
    if (DosError error = SetHostFileTime(waiting.temporaryHost, waiting.stamp)) return error;
  }
  if (::rename(waiting.temporaryHost.c_str(), place.host.c_str()) != 0) return ErrorFromHost(errno);
  return kOk;
}

// RenameOntoPlace, and the file's folder joins those to be flushed. A failure names the file
// being written.
DosError PlaceFlushed(const BatchFile& waiting, std::vector<PlacedFolder>& folders) {
  if (DosError error = RenameOntoPlace(waiting)) return FailedOn(error, waiting.dosPath);
  auto same = [&](const PlacedFolder& placedIn) { return placedIn.host == waiting.hostFolder; };
  auto folder = std::find_if(folders.begin(), folders.end(), same);
  if (folder == folders.end()) folder = folders.insert(folder, {waiting.hostFolder, waiting.dosPath, {}, {}});
  folder->gone.push_back(HostFileName(waiting.temporaryHost));
  folder->placed.push_back(HostFileName(waiting.place.host));
  return kOk;
}

// The first half of CreateTemporaryBeside for a file of a batch: dosPath looked up (the
// place), its host folder and a temporary name beside it (DOS and host path), not yet taken.
DosError PrepareTemporary(std::string_view dosPath, BatchFile& made) {
  made.file = DosFile{};
  made.dosPath = std::string(dosPath);
  if (DosError error = ResolvePath(dosPath, made.place)) return FailedOn(error, dosPath);
  if (made.place.parts.empty()) return FailedOn(kAccessDenied, dosPath);
  made.hostFolder = HostDirName(made.place.host);
  return kOk;
}

// Gives a prepared file its next temporary name.
void NameTemporary(uint32_t owner, BatchFile& made) {
  static uint32_t counter = 0;
  std::string name = TemporaryName(owner, counter++);
  ResolvedPath folder = made.place;
  folder.parts.pop_back();
  made.temporary = JoinPath(DosText(folder), name);
  made.temporaryHost = JoinHost(made.hostFolder, name);
}

// An exclusive create of a host path: no look at the folder first, and no file emptied. -1,
// with errno set, when it fails. It touches nothing of the layer, so that tasks may call it.
int CreateExclusive(const std::string& host) {
  return ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

// The second half: the file made, trying further names while one is taken.
DosError OpenTemporary(uint32_t owner, BatchFile& made) {
  for (int tries = 0; tries < 256; ++tries) {
    if (tries > 0) NameTemporary(owner, made);
    int handle = CreateExclusive(made.temporaryHost);
    if (handle < 0 && errno == EEXIST) continue;
    if (handle < 0) break;
    made.file.handle = handle;
    made.file.path = made.temporary;
    return kOk;
  }
  DosError error = errno == EEXIST ? kAccessDenied : ErrorFromHost(errno);
  // The name is no file of this batch's, which a failure would remove.
  made.temporary.clear();
  made.temporaryHost.clear();
  return FailedOn(error, made.dosPath);
}

// CreateTemporaryBeside into a file of a batch: its DOS path and host path, its folder and
// dosPath as it resolves (the place) are kept.
DosError CreateTemporary(std::string_view dosPath, uint32_t owner, BatchFile& made) {
  if (DosError error = PrepareTemporary(dosPath, made)) return error;
  NameTemporary(owner, made);
  return OpenTemporary(owner, made);
}

}  // namespace

DosError SyncFile(DosFile& file) {
  // An empty write sends the lines that wait for the file and reports their failure.
  if (DosError error = WriteBlock(file, nullptr, 0)) return error;
  if (::fsync(file.handle) != 0) return FailedOn(ErrorFromHost(errno), file.path);
  return kOk;
}

namespace {

void StartHostRangeWriteback(int handle, uint64_t offset, uint64_t count) {
  int done = ::sync_file_range(handle, static_cast<off_t>(offset), static_cast<off_t>(count), SYNC_FILE_RANGE_WRITE);
  IgnoreError(done == 0 ? kOk : ErrorFromHost(errno), "the flush that follows reports a failed write");
}

}  // namespace

void WaitForHostWriteback(int handle) {
  unsigned flags = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
  IgnoreError(::sync_file_range(handle, 0, 0, flags) == 0 ? kOk : ErrorFromHost(errno),
              "the flush that follows reports a failed write");
}

void StartHostWriteback(int handle) { StartHostRangeWriteback(handle, 0, 0); }

void StartWriteback(const DosFile& file, uint64_t offset, uint64_t count) {
  const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  uint64_t begin = (offset + page - 1) / page * page;
  uint64_t end = (offset + count) / page * page;
  if (begin < end) StartHostRangeWriteback(file.handle, begin, end - begin);
}

DosError CloseFileDurably(DosFile& file) {
  DosError error = SyncFile(file);
  DosError closeError = CloseFile(file);
  return error != kOk ? error : closeError;
}

DosError SyncFolderOf(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return FailedOn(error, dosPath);
  return FailedOn(SyncHostFolder(HostDirName(path.host)), dosPath);
}

DosError RenameFileDurably(std::string_view oldPath, std::string_view newPath) {
  ResolvedPath from;
  if (DosError error = ResolvePath(oldPath, from)) return FailedOn(error, oldPath);
  if (DosError error = RenameFile(oldPath, newPath)) return error;
  ResolvedPath to;
  if (DosError error = ResolvePath(newPath, to)) return FailedOn(error, newPath);
  std::string fromDir = HostDirName(from.host);
  std::string toDir = HostDirName(to.host);
  if (DosError error = SyncHostFolder(toDir)) return FailedOn(error, newPath);
  return fromDir == toDir ? kOk : FailedOn(SyncHostFolder(fromDir), oldPath);
}

DosError DeleteFileDurably(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return FailedOn(error, dosPath);
  if (DosError error = DeleteFile(dosPath)) return error;
  return FailedOn(SyncHostFolder(HostDirName(path.host)), dosPath);
}

DosError CreateTemporaryBeside(std::string_view dosPath, std::string& temporary, DosFile& file) {
  BatchFile made;
  DosError error = CreateTemporary(dosPath, static_cast<uint32_t>(::getpid()), made);
  if (error == kOk) NoteCreated(made.temporaryHost);
  temporary = made.temporary;
  file = std::move(made.file);
  return error;
}

namespace {

// A new file of the batch under its temporary name, not yet written nor noted in the run's
// listings.
DosError AddTemporary(FileBatch& batch, std::string_view dosPath, uint32_t stamp) {
  if (batch.files.empty()) batch.owner = static_cast<uint32_t>(::getpid());
  BatchFile waiting;
  if (DosError error = CreateTemporary(dosPath, batch.owner, waiting)) return error;
  waiting.stamp = stamp;
  batch.files.push_back(std::move(waiting));
  return kOk;
}

// The first file of each folder stays open: the flush of its file system goes through it.
bool FirstOfFolder(const FileBatch& batch, size_t index) {
  return std::none_of(batch.files.begin(), batch.files.begin() + static_cast<std::ptrdiff_t>(index),
                      [&](const BatchFile& other) { return other.hostFolder == batch.files[index].hostFolder; });
}

// A file made by a task: its host path, whether it stays open, and what the task did.
struct MadeByTask {
  const char* host = nullptr;
  bool staysOpen = false;
  std::string_view bytes;
  int handle = -1;
  int openFailure = 0;  // errno
  DosError written = kOk;
};

}  // namespace

DosError AddFileToBatch(FileBatch& batch, std::string_view dosPath, std::string_view bytes, uint32_t stamp) {
  DosError error = AddTemporary(batch, dosPath, stamp);
  if (error == kOk) NoteCreated(batch.files.back().temporaryHost);
  if (error == kOk) error = FailedOn(WriteBlock(batch.files.back().file, bytes.data(), bytes.size()), dosPath);
  if (error == kOk && !FirstOfFolder(batch, batch.files.size() - 1)) {
    error = FailedOn(CloseFile(batch.files.back().file), dosPath);
  }
  if (error != kOk) DropBatch(batch);
  return error;
}

DosError AddFilesMadeByTasks(FileBatch& batch, const std::vector<std::string>& dosPaths,
                             const std::function<std::string_view(int)>& make, uint32_t stamp,
                             const base::TaskRunner& runner, const std::function<void()>& meanwhile) {
  if (batch.files.empty()) batch.owner = static_cast<uint32_t>(::getpid());
  size_t first = batch.files.size();
  DosError error = kOk;
  // Looked up and named here; each task makes its file, writes it and closes it (but the first
  // of its folder), calling the host only.
  for (size_t i = 0; i < dosPaths.size() && error == kOk; ++i) {
    BatchFile waiting;
    error = PrepareTemporary(dosPaths[i], waiting);
    waiting.stamp = stamp;
    if (error == kOk) NameTemporary(batch.owner, waiting);
    if (error == kOk) batch.files.push_back(std::move(waiting));
  }
  std::vector<MadeByTask> made(error == kOk ? dosPaths.size() : 0);
  for (size_t i = 0; i < made.size(); ++i) {
    made[i].host = batch.files[first + i].temporaryHost.c_str();
    made[i].staysOpen = FirstOfFolder(batch, first + i);
  }
  auto makeOne = [&](int index) {
    MadeByTask& task = made[static_cast<size_t>(index)];
    task.bytes = make(index);
    task.handle = CreateExclusive(task.host);
    if (task.handle < 0) {
      task.openFailure = errno;
      return;
    }
    task.written = WriteAllOnHost(task.handle, task.bytes.data(), task.bytes.size());
    // The disk gets to work on the file while the others are made (a file made alone is
    // flushed next anyway).
    if (task.written == kOk && made.size() > 1) StartHostWriteback(task.handle);
    if (task.written == kOk && !task.staysOpen) {
      if (::close(task.handle) != 0) task.written = ErrorFromHost(errno);
      task.handle = -1;
    }
  };
  runner(static_cast<int>(made.size()), makeOne, meanwhile);
  // Every file a task made is the batch's, to be removed with it on a failure; a name that a
  // task found taken is another's.
  for (size_t i = 0; i < made.size(); ++i) {
    BatchFile& waiting = batch.files[first + i];
    waiting.file.handle = made[i].handle;
    waiting.file.path = waiting.temporary;
    if (made[i].openFailure != 0) {
      waiting.temporary.clear();
      waiting.temporaryHost.clear();
    }
  }
  for (size_t i = 0; i < made.size() && error == kOk; ++i) {
    BatchFile& waiting = batch.files[first + i];
    if (made[i].openFailure == EEXIST) {
      // A name taken by a file not swept (rare): the file is made here under another.
      NameTemporary(batch.owner, waiting);
      error = OpenTemporary(batch.owner, waiting);
      if (error == kOk)
        error = FailedOn(WriteBlock(waiting.file, made[i].bytes.data(), made[i].bytes.size()), waiting.dosPath);
      if (error == kOk && !made[i].staysOpen) error = FailedOn(CloseFile(waiting.file), waiting.dosPath);
    } else if (made[i].openFailure != 0) {
      error = FailedOn(ErrorFromHost(made[i].openFailure), waiting.dosPath);
    } else {
      error = FailedOn(made[i].written, waiting.dosPath);
    }
  }
  for (size_t i = first; i < batch.files.size();) {
    std::vector<std::string> names;
    size_t end = i;
    for (; end < batch.files.size() && batch.files[end].hostFolder == batch.files[i].hostFolder; ++end) {
      if (!batch.files[end].temporary.empty()) names.push_back(HostFileName(batch.files[end].temporaryHost));
    }
    NoteEntries(batch.files[i].hostFolder, names, true);
    i = end;
  }
  if (error != kOk) DropBatch(batch);
  return error;
}

namespace {

// Renames a file to the next free temporary name of a prepared batch file: never onto a file
// of the name. Where the file system cannot refuse to replace, an empty temporary is made
// first and replaced.
DosError MoveToTemporary(const std::string& fromHost, uint32_t owner, BatchFile& made) {
  for (int tries = 0; tries < 256; ++tries) {
    if (tries > 0) NameTemporary(owner, made);
    if (::renameat2(AT_FDCWD, fromHost.c_str(), AT_FDCWD, made.temporaryHost.c_str(), RENAME_NOREPLACE) == 0) {
      return kOk;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) break;
    if (DosError error = OpenTemporary(owner, made)) return error;
    IgnoreError(CloseFile(made.file), "an empty file that is replaced");
    if (::rename(fromHost.c_str(), made.temporaryHost.c_str()) == 0) return kOk;
    DosError error = ErrorFromHost(errno);
    IgnoreError(DeleteFile(made.temporary), "a leftover temporary is swept by RemoveStaleTemporaries");
    return error;
  }
  return errno == EEXIST ? kAccessDenied : ErrorFromHost(errno);
}

}  // namespace

DosError AddWrittenFileToBatch(FileBatch& batch, std::string_view oldPath, std::string_view dosPath) {
  // A failure drops the batch, as AddFileToBatch's does.
  ResolvedPath from;
  DosError error = FailedOn(ResolvePath(oldPath, from), oldPath);
  if (error == kOk && (!from.exists || from.isDirectory)) error = FailedOn(kFileNotFound, oldPath);
  if (batch.files.empty()) batch.owner = static_cast<uint32_t>(::getpid());
  BatchFile added;
  if (error == kOk) error = PrepareTemporary(dosPath, added);
  if (error == kOk) {
    NameTemporary(batch.owner, added);
    error = FailedOn(MoveToTemporary(from.host, batch.owner, added), oldPath);
  }
  if (error != kOk) {
    DropBatch(batch);
    return error;
  }
  NoteRemoved(from.host);
  NoteCreated(added.temporaryHost);
  batch.flushEachFile = true;
  batch.files.push_back(std::move(added));
  // The handle kept for the flush; the write to the disk starts now.
  BatchFile& waiting = batch.files.back();
  waiting.file.handle = ::open(waiting.temporaryHost.c_str(), O_RDONLY | O_CLOEXEC);
  waiting.file.path = waiting.temporary;
  if (waiting.file.handle < 0) {
    error = FailedOn(ErrorFromHost(errno), dosPath);
    DropBatch(batch);
    return error;
  }
  StartHostWriteback(waiting.file.handle);
  return kOk;
}

DosError PlaceFiles(FileBatch& batch) {
  DosError error = SyncBatch(batch);
  for (BatchFile& waiting : batch.files) {
    DosError closeError = CloseFile(waiting.file);
    if (error == kOk) error = FailedOn(closeError, waiting.dosPath);
  }
  std::vector<PlacedFolder> folders;
  for (BatchFile& waiting : batch.files) {
    if (error == kOk) error = PlaceFlushed(waiting, folders);
    if (error != kOk)
      IgnoreError(DeleteFile(waiting.temporary), "a leftover temporary is swept by RemoveStaleTemporaries");
  }
  batch.files.clear();
  for (const PlacedFolder& folder : folders) {
    NoteEntries(folder.host, folder.gone, false);
    NoteEntries(folder.host, folder.placed, true);
  }
  for (const PlacedFolder& folder : folders) {
    if (error == kOk) error = FailedOn(SyncHostFolder(folder.host), folder.dosPath);
  }
  return error;
}

namespace {

// The host path of a temporary file beside place, as CreateTemporaryBeside named it: its name in
// the folder that place lies in, with no lookup; one named in another folder is looked up.
DosError TemporaryHost(const std::string& temporary, const ResolvedPath& place, std::string& host) {
  std::string directory, name;
  SplitLastName(temporary, directory, name);
  ResolvedPath folder = place;
  folder.parts.pop_back();
  if (JoinPath(DosText(folder), name) == temporary) {
    host = JoinHost(HostDirName(place.host), name);
    return kOk;
  }
  ResolvedPath made;
  DosError error = ResolvePath(temporary, made);
  host = made.host;
  return error;
}

}  // namespace

DosError PlaceTemporaryFile(DosFile& file, const std::string& temporary, std::string_view dosPath, uint32_t stamp,
                            bool& taken) {
  ResolvedPath place;
  DosError error = ResolvePath(dosPath, place);
  taken = error == kOk && place.exists && !place.isDirectory;
  if (taken) return kOk;
  FileBatch batch;
  // The batch takes the file over and closes it.
  batch.files.push_back(BatchFile{std::move(file), temporary, "", std::string(dosPath), std::move(place), "", stamp});
  BatchFile& waiting = batch.files.back();
  if (error == kOk && waiting.place.parts.empty()) error = kAccessDenied;
  if (error == kOk) error = TemporaryHost(temporary, waiting.place, waiting.temporaryHost);
  waiting.hostFolder = HostDirName(waiting.temporaryHost);
  if (error != kOk) {
    DropBatch(batch);
    return FailedOn(error, dosPath);
  }
  return PlaceFiles(batch);
}

DosError WriteFileInPlace(std::string_view dosPath, std::string_view bytes, uint32_t stamp) {
  FileBatch batch;
  if (DosError error = AddFileToBatch(batch, dosPath, bytes, stamp)) return error;
  return PlaceFiles(batch);
}

namespace {

// A directory looked up for a sweep: its DOS error when it is none.
DosError ResolveDirectory(std::string_view directory, ResolvedPath& dir) {
  if (DosError error = ResolvePath(directory.empty() ? "." : directory, dir)) return error;
  return dir.exists && dir.isDirectory ? kOk : kPathNotFound;
}

DosError RemoveStaleIn(std::string_view directory, const ResolvedPath& dir) {
  // The host's own names, from the run's listing, which lookups of new names that follow use
  // too: a search would list the folder once more and give every entry its DOS name, in
  // folders of thousands of entries; only a temporary's name is then looked up as a search
  // finds it.
  std::vector<std::string> names;
  if (!HostNamesOfTheRun(dir.host, IsTemporaryName, names)) return errno != 0 ? ErrorFromHost(errno) : kGeneralFailure;
  for (const std::string& name : names) {
    pid_t owner = static_cast<pid_t>(std::strtol(name.substr(1, 7).c_str(), nullptr, 16));
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    SearchRec found;
    if (FindFirst(JoinPath(directory, name), kArchive | kReadOnly | kHidden | kSystemFile, found) != kOk) continue;
    if (DosError error = DeleteFile(JoinPath(directory, found.name))) return error;
  }
  return kOk;
}

// A directory a listing of which costs about what a look at this many names does is small.
constexpr size_t kLooksOfASmallDirectory = 16;

}  // namespace

DosError RemoveStaleTemporaries(std::string_view directory) {
  ResolvedPath dir;
  if (DosError error = ResolveDirectory(directory, dir)) return error;
  return RemoveStaleIn(directory, dir);
}

DosError RemoveStaleTemporariesIfListed(std::string_view directory) {
  ResolvedPath dir;
  if (DosError error = ResolveDirectory(directory, dir)) return error;
  if (!ListedInTheRun(dir.host) && LooksCheaperThanListing(dir.host, kLooksOfASmallDirectory)) return kOk;
  return RemoveStaleIn(directory, dir);
}

bool IsTemporaryName(std::string_view name) {
  return name.size() == 12 && name[0] == '~' && AllHex(name.substr(1, 7)) && name.substr(8, 2) == ".$" &&
         AllHex(name.substr(10, 2));
}

}  // namespace dos
