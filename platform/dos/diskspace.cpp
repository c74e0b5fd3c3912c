/*
 * Measures the space a directory tree takes and the space a drive has free. TreeBytes resolves and
 * opens the top folder, then AddBytesBelow descends by open descriptors, adding to one shared sum.
 */
#include "platform/dos/diskspace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

// Each level holds a descriptor open: a deeper tree is not measured.
constexpr int kDeepestTree = 256;

// Adds the bytes beneath an open directory, which it closes.
DosError AddBytesBelow(int directoryFd, int depth, uint64_t& bytes) {
  DIR* directory = ::fdopendir(directoryFd);
  if (directory == nullptr) {
    ::close(directoryFd);
    return ErrorFromHost(errno);
  }
  // The top folder has depth 0, so depth 256 is still read and 257 fails. The loop is then
  // skipped, but the directory is still closed below.
  DosError error = depth > kDeepestTree ? kGeneralFailure : kOk;
  while (error == kOk) {
    // A null from readdir means the end or a failure; only errno, cleared before each call, tells
    // them apart.
    errno = 0;
    struct dirent* entry = ::readdir(directory);
    if (entry == nullptr) {
      if (errno != 0) error = ErrorFromHost(errno);
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat info;
    if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    if (S_ISREG(info.st_mode)) bytes += static_cast<uint64_t>(info.st_size);
    if (!S_ISDIR(info.st_mode)) continue;
    int below = ::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The call takes over the descriptor. An error ends the whole walk and leaves a partial sum in
    // bytes.
    error = below < 0 ? ErrorFromHost(errno) : AddBytesBelow(below, depth + 1, bytes);
  }
  ::closedir(directory);
  return error;
}

}  // namespace

DosError TreeBytes(std::string_view dosDirectory, uint64_t& bytes) {
  bytes = 0;
  ResolvedPath path;
  if (DosError error = ResolvePath(dosDirectory, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  int top = ::open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0) return ErrorFromHost(errno);
  return AddBytesBelow(top, 0, bytes);
}

DosError DiskFree(int drive, uint64_t& bytes) {
  bytes = 0;
  // Must come first: DriveRoot indexes its table without a range check.
  if (!DriveMapped(drive)) return kInvalidDrive;
  struct statvfs info {};
  if (::statvfs(DriveRoot(drive).c_str(), &info) != 0) return ErrorFromHost(errno);
  // Blocks times block size, widened before multiplying: 1000 blocks of 4096 give 4096000 bytes.
  bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
  return kOk;
}

}  // namespace dos
