#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"
#include "platform/dos/path.h"

namespace dos {

DosError WriteAllOnHost(int handle, const char* in, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(handle, in, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromHost(errno);
    if (n == 0) return kDiskFull;
    in += n;
    size -= static_cast<size_t>(n);
  }
  return kOk;
}

namespace {

constexpr size_t kReadAhead = 65536;
constexpr size_t kLineBuffer = 65536;

DosError HostError() { return ErrorFromHost(errno); }

// Lines written to a file wait here, by host handle, so that a line is no system call of its
// own. Any other use of the file, its close, every path operation, a child start and the
// program's end (a fatal error too) write them first. A failure of a write that no call of
// the file asked for is kept and reported by the file's next operation.
struct LineBuffer {
  std::string bytes;
  DosError error = kOk;
};
// Indexed by handle; never destroyed, since files that close themselves at the program's end
// (those of records that live as long as the program) still write their lines then.
std::vector<LineBuffer>& lineBuffers = *new std::vector<LineBuffer>();
size_t buffersInUse = 0;

void WriteBuffered(int handle) {
  LineBuffer& buffer = lineBuffers[static_cast<size_t>(handle)];
  if (buffer.bytes.empty()) return;
  DosError error = WriteAllOnHost(handle, buffer.bytes.data(), buffer.bytes.size());
  if (buffer.error == kOk) buffer.error = error;
  buffer.bytes.clear();
  --buffersInUse;
}

// Writes a file's waiting lines; returns the first failure of its buffered writes.
DosError FlushLines(DosFile& file) {
  if (file.handle < 0 || static_cast<size_t>(file.handle) >= lineBuffers.size()) return kOk;
  WriteBuffered(file.handle);
  LineBuffer& buffer = lineBuffers[static_cast<size_t>(file.handle)];
  DosError error = buffer.error;
  buffer.error = kOk;
  return error;
}

// When the path's last name is a host link, removes the link: the path then names no file.
DosError RemoveLinkOfName(ResolvedPath& path) {
  HostEntry entry;
  bool isLink = false;
  if (!LookHost(path.host, entry, isLink) || !isLink) return kOk;
  if (::unlink(path.host.c_str()) != 0) return HostError();
  NoteRemoved(path.host);
  path.exists = false;
  return kOk;
}

// Opens a path that must exist (for reading or writing) or may be created.
DosError OpenHost(std::string_view dosPath, int flags, bool mayCreate, DosFile& file) {
  file = DosFile{};
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (path.parts.empty() || (path.exists && path.isDirectory)) return kAccessDenied;
  // The read-only attribute holds for every user, as on DOS (root would pass the host check).
  if (path.exists && (flags & O_ACCMODE) != O_RDONLY && !path.writable) return kAccessDenied;
  // A file made anew under the name of a host link replaces the link, never what it leads to
  // (a link in a user's folder may lead to any file of the drive). A link that turns up between
  // this look and the open makes the open fail.
  if (path.exists && (flags & O_TRUNC) != 0) {
    if (DosError error = RemoveLinkOfName(path)) return error;
    flags |= O_NOFOLLOW;
  }
  if (!path.exists) {
    if (!mayCreate) return kFileNotFound;
    if (!NewEntryName(path.parts.back())) return kPathNotFound;
    // Exclusive: a host entry the programs cannot see (a link leading out of the drive) is
    // never followed, so nothing outside the drive is created or emptied.
    flags |= O_CREAT | O_EXCL;
  }
  int handle = ::open(path.host.c_str(), flags | O_CLOEXEC, 0644);
  if (handle < 0) return HostError();
  if (!path.exists) NoteCreated(path.host);
  file.handle = handle;
  file.path = DosText(path);
  return kOk;
}

// Feeds the hash of a tracked file with the bytes of the read-ahead taken so far.
void FeedTaken(DosFile& file) {
  if (file.readHash == nullptr || file.hashedPos >= file.pendingPos) return;
  base::FeedWordHash(*file.readHash, file.pending.data() + file.hashedPos, file.pendingPos - file.hashedPos);
  file.hashedPos = file.pendingPos;
}

// Drops what the line reader read ahead, so that the host position is the logical one.
DosError SyncPosition(DosFile& file) {
  FeedTaken(file);
  file.hashedPos = 0;
  size_t ahead = file.pending.size() - file.pendingPos;
  file.pending.clear();
  file.pendingPos = 0;
  if (ahead > 0 && ::lseek(file.handle, -static_cast<off_t>(ahead), SEEK_CUR) < 0) return HostError();
  return kOk;
}

bool FillPending(DosFile& file) {
  if (file.pendingPos < file.pending.size()) return true;
  if (DosError error = FlushLines(file); error != kOk && file.error == kOk) file.error = FailedOn(error, file.path);
  FeedTaken(file);
  file.pendingPos = 0;
  file.hashedPos = 0;
  // Read straight into the buffer's room, which is never zeroed first.
  ssize_t got = 0;
  file.pending.resize_and_overwrite(kReadAhead, [&](char* data, size_t) {
    do {
      got = ::read(file.handle, data, kReadAhead);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<size_t>(got) : 0;
  });
  if (got < 0 && file.error == kOk) file.error = FailedOn(HostError(), file.path);
  return got > 0;
}

}  // namespace

DosError OpenFile(std::string_view dosPath, OpenMode mode, DosFile& file) {
  int flags = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
  return FailedOn(OpenHost(dosPath, flags, false, file), dosPath);
}

DosError CreateFile(std::string_view dosPath, DosFile& file) {
  return FailedOn(OpenHost(dosPath, O_RDWR | O_TRUNC, true, file), dosPath);
}

DosError AppendFile(std::string_view dosPath, DosFile& file) {
  return FailedOn(OpenHost(dosPath, O_WRONLY | O_APPEND, true, file), dosPath);
}

DosError OpenForAppend(std::string_view dosPath, bool create, DosFile& file) {
  return FailedOn(OpenHost(dosPath, O_RDWR | O_APPEND, create, file), dosPath);
}

static DosError CloseOnHost(DosFile& file) {
  if (file.handle < 0) return kOk;
  DosError flushed = FlushLines(file);
  DosError result = ::close(ReleaseHandle(file)) == 0 ? flushed : HostError();
  file = DosFile{};
  return result;
}

int ReleaseHandle(DosFile& file) {
  if (file.handle < 0) return -1;
  IgnoreError(FlushLines(file), "the new owner writes on; a failed write shows again there");
  int handle = file.handle;
  file.handle = -1;
  return handle;
}

DosFile::DosFile(DosFile&& other) noexcept
    : handle(std::exchange(other.handle, -1)),
      pending(std::move(other.pending)),
      pendingPos(std::exchange(other.pendingPos, 0)),
      error(std::exchange(other.error, kOk)),
      path(std::move(other.path)),
      readHash(std::exchange(other.readHash, nullptr)),
      hashedPos(std::exchange(other.hashedPos, 0)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this == &other) return *this;
  IgnoreError(CloseOnHost(*this), "a file given up for another is only read or its close was asked before");
  handle = std::exchange(other.handle, -1);
  pending = std::move(other.pending);
  pendingPos = std::exchange(other.pendingPos, 0);
  error = std::exchange(other.error, kOk);
  path = std::move(other.path);
  readHash = std::exchange(other.readHash, nullptr);
  hashedPos = std::exchange(other.hashedPos, 0);
  return *this;
}

DosFile::~DosFile() { IgnoreError(CloseOnHost(*this), "a close whose failure matters is CloseFile's, asked before"); }

static DosError ReadBlockOnHost(DosFile& file, void* buffer, size_t size, size_t& got) {
  got = 0;
  if (DosError error = FlushLines(file)) return error;
  char* out = static_cast<char*>(buffer);
  size_t ahead = std::min(size, file.pending.size() - file.pendingPos);
  if (ahead > 0) {
    std::memcpy(out, file.pending.data() + file.pendingPos, ahead);
    file.pendingPos += ahead;
    got = ahead;
    FeedTaken(file);
  }
  while (got < size) {
    ssize_t n = ::read(file.handle, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HostError();
    if (n == 0) break;
    if (file.readHash != nullptr) base::FeedWordHash(*file.readHash, out + got, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  return kOk;
}

static DosError WriteBlockOnHost(DosFile& file, const void* buffer, size_t size) {
  if (DosError error = FlushLines(file)) return error;
  if (DosError error = SyncPosition(file)) return error;
  return WriteAllOnHost(file.handle, static_cast<const char*>(buffer), size);
}

static DosError FileSizeOnHost(DosFile& file, uint64_t& size) {
  if (DosError error = FlushLines(file)) return error;
  struct stat info;
  if (::fstat(file.handle, &info) != 0) return HostError();
  size = static_cast<uint64_t>(info.st_size);
  return kOk;
}

static DosError FilePositionOnHost(DosFile& file, uint64_t& position) {
  if (DosError error = FlushLines(file)) return error;
  off_t here = ::lseek(file.handle, 0, SEEK_CUR);
  if (here < 0) return HostError();
  position = static_cast<uint64_t>(here) - (file.pending.size() - file.pendingPos);
  return kOk;
}

static DosError SeekOnHost(DosFile& file, uint64_t position) {
  if (DosError error = FlushLines(file)) return error;
  file.pending.clear();
  file.pendingPos = 0;
  file.readHash = nullptr;
  file.hashedPos = 0;
  if (::lseek(file.handle, static_cast<off_t>(position), SEEK_SET) < 0) return HostError();
  return kOk;
}

static DosError TruncateOnHost(DosFile& file) {
  if (DosError error = FlushLines(file)) return error;
  if (DosError error = SyncPosition(file)) return error;
  off_t here = ::lseek(file.handle, 0, SEEK_CUR);
  if (here < 0 || ::ftruncate(file.handle, here) != 0) return HostError();
  return kOk;
}

void TrackBytesRead(DosFile& file, base::WordHash* hash) {
  file.readHash = hash;
  file.hashedPos = file.pendingPos;
}

void HashBytesRead(DosFile& file) { FeedTaken(file); }

bool SameOpenFile(const DosFile& a, const DosFile& b) {
  struct stat first, second;
  if (a.handle < 0 || b.handle < 0 || ::fstat(a.handle, &first) != 0 || ::fstat(b.handle, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool ReadLinePiece(DosFile& file, std::string& piece, size_t most, bool& ended) {
  piece.clear();
  ended = false;
  if (!FillPending(file)) return false;
  while (piece.size() < most && FillPending(file)) {
    const char* begin = file.pending.data() + file.pendingPos;
    size_t available = std::min(most - piece.size(), file.pending.size() - file.pendingPos);
    if (const void* lf = std::memchr(begin, '\n', available)) {
      size_t length = static_cast<size_t>(static_cast<const char*>(lf) - begin);
      piece.append(begin, length);
      file.pendingPos += length + 1;
      ended = true;
      return true;
    }
    piece.append(begin, available);
    file.pendingPos += available;
  }
  return file.error == kOk;
}

bool ReadLine(DosFile& file, std::string& line) {
  bool ended = false;
  bool got = ReadLinePiece(file, line, std::string::npos, ended);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return got;
}

bool AtEndOfFile(DosFile& file) { return !FillPending(file); }

std::string_view ReadAhead(DosFile& file) {
  if (!FillPending(file)) return {};
  return std::string_view(file.pending).substr(file.pendingPos);
}

void TakeReadAhead(DosFile& file, size_t count) {
  file.pendingPos += std::min(count, file.pending.size() - file.pendingPos);
}

DosError WriteText(DosFile& file, std::string_view text) { return WriteBlock(file, text.data(), text.size()); }

static DosError WriteLineOnHost(DosFile& file, std::string_view text) {
  if (file.handle < 0) return WriteText(file, std::string(text) + "\r\n");
  if (file.pendingPos < file.pending.size()) {
    if (DosError error = SyncPosition(file)) return error;
  }
  size_t index = static_cast<size_t>(file.handle);
  if (index >= lineBuffers.size()) {
    if (lineBuffers.empty()) std::atexit(FlushWrittenLines);
    lineBuffers.resize(index + 1);
  }
  LineBuffer& buffer = lineBuffers[index];
  if (buffer.bytes.size() + text.size() + 2 > kLineBuffer) {
    if (DosError error = FlushLines(file)) return error;
  }
  if (buffer.bytes.empty()) ++buffersInUse;
  buffer.bytes.append(text);
  buffer.bytes += "\r\n";
  return kOk;
}

void FlushWrittenLines() {
  for (size_t handle = 0; buffersInUse > 0 && handle < lineBuffers.size(); ++handle) {
    WriteBuffered(static_cast<int>(handle));
  }
}

bool FileExists(std::string_view dosPath) {
  ResolvedPath path;
  return ResolvePath(dosPath, path) == kOk && path.exists && !path.isDirectory;
}

bool DirectoryExists(std::string_view dosPath) {
  ResolvedPath path;
  return ResolvePath(dosPath, path) == kOk && path.exists && path.isDirectory;
}

DosError ReadWholeFile(std::string_view dosPath, std::string& bytes) {
  bytes.clear();
  DosFile file;
  if (DosError error = OpenFile(dosPath, OpenMode::Read, file)) return error;
  // Read straight into the text, sized by the file (and grown should it grow meanwhile).
  uint64_t size = 0;
  DosError error = FileSize(file, size);
  size_t have = 0;
  size_t got = 0;
  bytes.resize(static_cast<size_t>(size) + 1);
  while (error == kOk) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    size_t want = bytes.size() - have;
    error = ReadBlock(file, bytes.data() + have, want, got);
    have += got;
    if (got < want) break;  // the end of the file
  }
  bytes.resize(have);
  DosError closeError = CloseFile(file);
  return error != kOk ? error : closeError;
}

DosError ReadAt(const DosFile& file, uint64_t offset, void* buffer, size_t size, size_t& got) {
  got = 0;
  char* out = static_cast<char*>(buffer);
  while (got < size) {
    ssize_t n = ::pread(file.handle, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromHost(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return kOk;
}

DosError WriteAt(const DosFile& file, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(file.handle, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromHost(errno);
    if (n == 0) return kDiskFull;
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
  return kOk;
}

DosError WriteAllAndClose(DosFile& file, std::string_view bytes) {
  DosError error = WriteBlock(file, bytes.data(), bytes.size());
  DosError closeError = CloseFile(file);
  return error != kOk ? error : closeError;
}

DosError WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  DosFile file;
  if (DosError error = CreateFile(dosPath, file)) return error;
  return WriteAllAndClose(file, bytes);
}

DosError AppendToFile(std::string_view dosPath, std::string_view bytes) {
  DosFile file;
  if (DosError error = AppendFile(dosPath, file)) return error;
  return WriteAllAndClose(file, bytes);
}

// The operations on an open file note its DOS path when they fail.

DosError CloseFile(DosFile& file) {
  std::string path = file.path;  // the close forgets it
  return FailedOn(CloseOnHost(file), path);
}

DosError ReadBlock(DosFile& file, void* buffer, size_t size, size_t& got) {
  return FailedOn(ReadBlockOnHost(file, buffer, size, got), file.path);
}

DosError WriteBlock(DosFile& file, const void* buffer, size_t size) {
  return FailedOn(WriteBlockOnHost(file, buffer, size), file.path);
}

DosError FileSize(DosFile& file, uint64_t& size) { return FailedOn(FileSizeOnHost(file, size), file.path); }

DosError FilePosition(DosFile& file, uint64_t& position) {
  return FailedOn(FilePositionOnHost(file, position), file.path);
}

DosError Seek(DosFile& file, uint64_t position) { return FailedOn(SeekOnHost(file, position), file.path); }

DosError Truncate(DosFile& file) { return FailedOn(TruncateOnHost(file), file.path); }

DosError WriteLine(DosFile& file, std::string_view text) { return FailedOn(WriteLineOnHost(file, text), file.path); }

}  // namespace dos
