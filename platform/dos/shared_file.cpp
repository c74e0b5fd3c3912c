#include "platform/dos/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "platform/dos/durable.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

constexpr uint64_t kDefaultWaitSeconds = 60;
constexpr uint64_t kLongestWaitSeconds = 86400;
constexpr uint64_t kLargestSize = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
constexpr auto kRetryPause = std::chrono::milliseconds(10);

using Clock = std::chrono::steady_clock;

DosError HostError() { return ErrorFromHost(errno); }

// LOCKWAIT seconds from now; a value that is no number of seconds up to a day is the default.
Clock::time_point WaitDeadline() {
  uint64_t seconds = kDefaultWaitSeconds;
  if (!base::ReadDigits(GetEnv("LOCKWAIT"), kLongestWaitSeconds, seconds)) seconds = kDefaultWaitSeconds;
  return Clock::now() + std::chrono::seconds(seconds);
}

// Takes the lock of an open handle, trying again until the deadline.
DosError TakeLock(int handle, Clock::time_point deadline) {
  while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return HostError();
    if (Clock::now() >= deadline) return kSharingViolation;
    std::this_thread::sleep_for(kRetryPause);
  }
  return kOk;
}

constexpr std::string_view kRecordSuffix = ";rollback";

std::string RecordOf(const SharedFile& shared) { return shared.host + std::string(kRecordSuffix); }

DosError SyncFolder(const std::string& host) { return SyncHostFolder(HostDirName(host)); }

DosError SizeOf(int handle, off_t& size) {
  struct stat info;
  if (::fstat(handle, &info) != 0) return HostError();
  size = info.st_size;
  return kOk;
}

// Whether the open file is still the one the path names (its holder may have deleted it).
bool StillNamed(const SharedFile& shared) {
  struct stat open, named;
  return ::fstat(shared.file.handle, &open) == 0 && ::stat(shared.host.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Cuts off what a holder that did not commit appended, and removes its record.
DosError RollBack(SharedFile& shared) {
  std::string record = RecordOf(shared);
  int handle = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno == ENOENT ? kOk : HostError();
  char text[32] = {};
  ssize_t got = ::read(handle, text, sizeof text);
  ::close(handle);
  std::string_view recorded(text, got > 0 ? static_cast<size_t>(got) : 0);
  size_t lf = recorded.find('\n');
  uint64_t committed = 0;
  // A record cut short by a power cut before its own flush belongs to an append that never began.
  bool whole = lf != std::string_view::npos && base::ReadDigits(recorded.substr(0, lf), kLargestSize, committed);
  off_t size = 0;
  if (DosError error = SizeOf(shared.file.handle, size)) return error;
  if (whole && static_cast<uint64_t>(size) > committed) {
    if (::ftruncate(shared.file.handle, static_cast<off_t>(committed)) != 0) return HostError();
    if (::fsync(shared.file.handle) != 0) return HostError();
  }
  if (::unlink(record.c_str()) != 0) return HostError();
  return SyncFolder(shared.host);
}

// The files with appends since their last commit, by their handle and host path: committed
// when the program ends without being killed. Kept apart from the SharedFile records, which
// may be gone by then; the handles stay open until the commit.
struct Uncommitted {
  int handle = -1;
  std::string host;
};
std::vector<Uncommitted> uncommitted;

// A handle that is committed, or closed without its commit (which its next holder rolls back).
void Forget(int handle) {
  uncommitted.erase(std::remove_if(uncommitted.begin(), uncommitted.end(),
                                   [&](const Uncommitted& entry) { return entry.handle == handle; }),
                    uncommitted.end());
}

DosError CommitHandle(int handle, const std::string& host) {
  if (::fsync(handle) != 0) return HostError();
  if (::unlink((host + std::string(kRecordSuffix)).c_str()) != 0) return HostError();
  Forget(handle);
  return SyncFolder(host);
}

void CommitAtExit() {
  std::vector<Uncommitted> left = uncommitted;
  for (const Uncommitted& entry : left) {
    IgnoreError(CommitHandle(entry.handle, entry.host), "the program ends: no one is left to tell");
  }
}

DosError WriteRecord(SharedFile& shared) {
  off_t size = 0;
  if (DosError error = SizeOf(shared.file.handle, size)) return error;
  std::string text = std::to_string(static_cast<long long>(size)) + "\n";
  std::string record = RecordOf(shared);
  int handle = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (handle < 0) return HostError();
  ssize_t written = ::write(handle, text.data(), text.size());
  DosError error = written < 0 ? HostError() : written < static_cast<ssize_t>(text.size()) ? kDiskFull : kOk;
  if (error == kOk && ::fsync(handle) != 0) error = HostError();
  ::close(handle);
  if (error == kOk) error = SyncFolder(shared.host);
  if (error != kOk) {
    ::unlink(record.c_str());
    return error;
  }
  shared.recordWritten = true;
  static bool commitsAtExit = false;
  if (!commitsAtExit) std::atexit(CommitAtExit);
  commitsAtExit = true;
  uncommitted.push_back({shared.file.handle, shared.host});
  return kOk;
}

DosError OpenNamed(std::string_view dosPath, bool create, SharedFile& shared) {
  // Other programs make, append to and delete this file: nothing the run knows of its folder holds.
  ForgetKnownDirectories();
  DosError error = OpenForAppend(dosPath, false, shared.file);
  // A consumer may read and lock a file that it may not write.
  if (error == kAccessDenied && !create) error = OpenFile(dosPath, OpenMode::Read, shared.file);
  if (error == kFileNotFound && create) {
    error = OpenForAppend(dosPath, true, shared.file);
    // Another program made it first: it is opened as it is.
    if (error == kAccessDenied && FileExists(dosPath)) error = OpenForAppend(dosPath, false, shared.file);
  }
  if (error != kOk) return error;
  ResolvedPath path;
  if (DosError resolveError = ResolvePath(dosPath, path)) {
    IgnoreError(CloseFile(shared.file), "nothing was written; the resolve failure is reported");
    return resolveError;
  }
  shared.host = path.host;
  shared.dosPath = std::string(dosPath);
  return kOk;
}

}  // namespace

static DosError LockSharedFileOnHost(std::string_view dosPath, bool create, SharedFile& shared) {
  Clock::time_point deadline = WaitDeadline();
  for (;;) {
    shared = SharedFile{};
    if (DosError error = OpenNamed(dosPath, create, shared)) return error;
    if (DosError error = TakeLock(shared.file.handle, deadline)) {
      IgnoreError(CloseFile(shared.file), "nothing was written; the lock failure is reported");
      return error;
    }
    if (StillNamed(shared)) break;
    IgnoreError(CloseFile(shared.file), "a file no longer named so, never written: opened again");
  }
  if (DosError error = RollBack(shared)) {
    IgnoreError(CloseFile(shared.file), "nothing was written; the rollback failure is reported");
    return error;
  }
  return kOk;
}

static DosError AppendSharedOnHost(SharedFile& shared, std::string_view bytes) {
  if (!shared.recordWritten) {
    if (DosError error = WriteRecord(shared)) return error;
  }
  off_t before = 0;
  if (DosError error = SizeOf(shared.file.handle, before)) return error;
  DosError error = WriteBlock(shared.file, bytes.data(), bytes.size());
  if (error == kOk) return kOk;
  if (::ftruncate(shared.file.handle, before) != 0) return error;
  IgnoreError(CommitShared(shared), "the failed write is what is reported; its rollback record stays");
  return error;
}

static DosError CommitSharedOnHost(SharedFile& shared) {
  if (!shared.recordWritten) return kOk;
  // The lines that wait for the file go first.
  if (DosError error = WriteBlock(shared.file, nullptr, 0)) return error;
  if (DosError error = CommitHandle(shared.file.handle, shared.host)) return error;
  shared.recordWritten = false;
  return kOk;
}

static DosError UnlockSharedFileOnHost(SharedFile& shared) {
  DosError error = CommitShared(shared);
  Forget(shared.file.handle);
  DosError closeError = CloseFile(shared.file);
  return error != kOk ? error : closeError;
}

static DosError DeleteSharedFileOnHost(SharedFile& shared) {
  DosError error = CommitShared(shared);
  // As DOS deletes: a read-only file stays.
  if (error == kOk) error = DeleteFileDurably(shared.dosPath);
  Forget(shared.file.handle);
  DosError closeError = CloseFile(shared.file);
  return error != kOk ? error : closeError;
}

static DosError LockFolderOnHost(std::string_view dosPath, FolderLock& lock) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  int handle = ::open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return HostError();
  if (DosError error = TakeLock(handle, WaitDeadline())) {
    ::close(handle);
    return error;
  }
  lock.handle = handle;
  return kOk;
}

void UnlockFolder(FolderLock& lock) {
  if (lock.handle >= 0) ::close(lock.handle);
  lock.handle = -1;
}

// Each operation notes the DOS path of its file or folder when it fails.

DosError LockSharedFile(std::string_view dosPath, bool create, SharedFile& shared) {
  return FailedOn(LockSharedFileOnHost(dosPath, create, shared), dosPath);
}

SharedFile::~SharedFile() {
  if (recordWritten) ReleaseHandle(file);  // left open: CommitAtExit commits it by its handle
}

DosError AppendShared(SharedFile& shared, std::string_view bytes) {
  return FailedOn(AppendSharedOnHost(shared, bytes), shared.dosPath);
}

DosError CommitShared(SharedFile& shared) { return FailedOn(CommitSharedOnHost(shared), shared.dosPath); }

DosError UnlockSharedFile(SharedFile& shared) {
  std::string dosPath = shared.dosPath;  // the release forgets it
  return FailedOn(UnlockSharedFileOnHost(shared), dosPath);
}

DosError DeleteSharedFile(SharedFile& shared) {
  std::string dosPath = shared.dosPath;
  return FailedOn(DeleteSharedFileOnHost(shared), dosPath);
}

bool IsRollbackRecordName(std::string_view hostName) { return hostName.ends_with(kRecordSuffix); }

DosError LockFolder(std::string_view dosPath, FolderLock& lock) {
  return FailedOn(LockFolderOnHost(dosPath, lock), dosPath);
}

}  // namespace dos
