#include "platform/dos/durable.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Whether two DOS paths name entries of one folder (the layer's temporary names are no aliases).
bool SameFolder(const std::string& a, const std::string& b) {
  std::string folderA, folderB, name;
  SplitLastName(a, folderA, name);
  SplitLastName(b, folderB, name);
  return folderA == folderB;
}

// The batch's bytes to the disk, waited for: one file by its own flush; several by one flush
// of their file system through the first file of each folder, which costs about what one
// file's flush does (each file's own flush would wait for the disk once more) and reports a
// failed write of any file of it.
DosError SyncBatch(FileBatch& batch) {
  for (BatchFile& waiting : batch.files) {
    if (waiting.file.handle < 0) continue;
    // An empty write sends the lines that wait for the file and reports their failure.
    if (DosError error = WriteBlock(waiting.file, nullptr, 0)) return FailedOn(error, waiting.dosPath);
    int flushed = batch.files.size() > 1 ? ::syncfs(waiting.file.handle) : ::fsync(waiting.file.handle);
    if (flushed != 0) return FailedOn(ErrorFromHost(errno), waiting.dosPath);
  }
  return kOk;
}

// A failed batch leaves nothing: its files are closed and removed.
void DropBatch(FileBatch& batch) {
  for (BatchFile& waiting : batch.files) {
    IgnoreError(CloseFile(waiting.file), "the batch failed: that failure is reported");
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

// CreateTemporaryBeside into a file of a batch: its DOS path and host path, its folder and
// dosPath as it resolves (the place) are kept.
DosError CreateTemporary(std::string_view dosPath, uint32_t owner, BatchFile& made) {
  static uint32_t counter = 0;
  made.file = DosFile{};
  made.dosPath = std::string(dosPath);
  if (DosError error = ResolvePath(dosPath, made.place)) return FailedOn(error, dosPath);
  if (made.place.parts.empty()) return FailedOn(kAccessDenied, dosPath);
  made.hostFolder = HostDirName(made.place.host);
  ResolvedPath folder = made.place;
  folder.parts.pop_back();
  std::string dosDir = DosText(folder);
  // An exclusive create tries each name: no look at the folder first, and no file emptied.
  for (int tries = 0; tries < 256; ++tries) {
    std::string name = TemporaryName(owner, counter++);
    std::string host = JoinHost(made.hostFolder, name);
    int handle = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0 && errno == EEXIST) continue;
    if (handle < 0) return FailedOn(ErrorFromHost(errno), dosPath);
    made.file.handle = handle;
    made.file.path = JoinPath(dosDir, name);
    made.temporary = made.file.path;
    made.temporaryHost = host;
    return kOk;
  }
  return FailedOn(kAccessDenied, dosPath);
}

}  // namespace

DosError SyncFile(DosFile& file) {
  // An empty write sends the lines that wait for the file and reports their failure.
  if (DosError error = WriteBlock(file, nullptr, 0)) return error;
  if (::fsync(file.handle) != 0) return FailedOn(ErrorFromHost(errno), file.path);
  return kOk;
}

void StartHostWriteback(int handle) {
  IgnoreError(::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ? kOk : ErrorFromHost(errno),
              "the flush that follows reports a failed write");
}

void StartWriteback(DosFile& file) {
  // The lines that wait for the file are written first; a failure of theirs stays for the flush.
  if (WriteBlock(file, nullptr, 0) == kOk) StartHostWriteback(file.handle);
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
DosError CloseUnlessFirstOfFolder(FileBatch& batch, size_t index) {
  BatchFile& added = batch.files[index];
  bool first = std::none_of(
      batch.files.begin(), batch.files.begin() + static_cast<std::ptrdiff_t>(index),
      [&](const BatchFile& other) { return other.file.handle >= 0 && SameFolder(other.temporary, added.temporary); });
  return first ? kOk : FailedOn(CloseFile(added.file), added.dosPath);
}

}  // namespace

DosError AddFileToBatch(FileBatch& batch, std::string_view dosPath, std::string_view bytes, uint32_t stamp) {
  DosError error = AddTemporary(batch, dosPath, stamp);
  if (error == kOk) NoteCreated(batch.files.back().temporaryHost);
  if (error == kOk) error = FailedOn(WriteBlock(batch.files.back().file, bytes.data(), bytes.size()), dosPath);
  if (error == kOk) error = CloseUnlessFirstOfFolder(batch, batch.files.size() - 1);
  if (error != kOk) DropBatch(batch);
  return error;
}

DosError AddFilesMadeByTasks(FileBatch& batch, const std::vector<std::string>& dosPaths,
                             const std::function<std::string_view(int)>& make, uint32_t stamp,
                             const base::TaskRunner& runner, const std::function<void()>& meanwhile) {
  size_t first = batch.files.size();
  DosError error = kOk;
  for (size_t i = 0; i < dosPaths.size() && error == kOk; ++i) error = AddTemporary(batch, dosPaths[i], stamp);
  for (size_t i = first; i < batch.files.size();) {
    std::vector<std::string> made;
    size_t end = i;
    for (; end < batch.files.size() && batch.files[end].hostFolder == batch.files[i].hostFolder; ++end) {
      made.push_back(HostFileName(batch.files[end].temporaryHost));
    }
    NoteEntries(batch.files[i].hostFolder, made, true);
    i = end;
  }
  // The tasks see only the host handles, each its own, and nothing else of the layer.
  std::vector<int> handles;
  for (size_t i = first; i < batch.files.size(); ++i) handles.push_back(batch.files[i].file.handle);
  std::vector<DosError> written(handles.size(), kOk);
  auto write = [&](int i) {
    std::string_view bytes = make(i);
    written[static_cast<size_t>(i)] = WriteAllOnHost(handles[static_cast<size_t>(i)], bytes.data(), bytes.size());
    // The disk gets to work on the file while the others are made.
    if (written[static_cast<size_t>(i)] == kOk) StartHostWriteback(handles[static_cast<size_t>(i)]);
  };
  runner(error == kOk ? static_cast<int>(handles.size()) : 0, write, meanwhile);
  for (size_t i = 0; i < written.size() && error == kOk; ++i) {
    error = FailedOn(written[i], dosPaths[i]);
    if (error == kOk) error = CloseUnlessFirstOfFolder(batch, first + i);
  }
  if (error != kOk) DropBatch(batch);
  return error;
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

DosError PlaceTemporaryFile(DosFile& file, const std::string& temporary, std::string_view dosPath, uint32_t stamp) {
  ResolvedPath made;
  DosError error = ResolvePath(temporary, made);
  FileBatch batch;
  // The batch takes the file over and closes it.
  batch.files.push_back(BatchFile{std::move(file), temporary, made.host, std::string(dosPath), ResolvedPath{},
                                  HostDirName(made.host), stamp});
  BatchFile& waiting = batch.files.back();
  if (error == kOk) error = ResolvePath(dosPath, waiting.place);
  if (error == kOk && waiting.place.parts.empty()) error = kAccessDenied;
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

DosError RemoveStaleTemporaries(std::string_view directory) {
  ResolvedPath dir;
  if (DosError error = ResolvePath(directory.empty() ? "." : directory, dir)) return error;
  if (!dir.exists || !dir.isDirectory) return kPathNotFound;
  // The host's own names, from the run's listing, which the lookups of new names that follow
  // need anyway: a search would list the folder once more and give every entry its DOS name,
  // and this runs at every start in folders of thousands of entries; only a temporary's name
  // is then looked up as a search finds it.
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

bool IsTemporaryName(std::string_view name) {
  return name.size() == 12 && name[0] == '~' && AllHex(name.substr(1, 7)) && name.substr(8, 2) == ".$" &&
         AllHex(name.substr(10, 2));
}

}  // namespace dos
