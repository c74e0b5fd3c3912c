/*
 * Gives the free bytes of a mapped drive from statvfs on its host root, leaving the count at 0 on
 * an error.
 */
#include "platform/dos/diskspace.h"

#include <sys/statvfs.h>

#include <cerrno>

#include "platform/dos/drives.h"
#include "platform/dos/error.h"

namespace dos {

int DiskFree(int drive, uint64_t& bytes) {
  bytes = 0;
  if (!DriveMapped(drive)) return kInvalidDrive;
  struct statvfs info {};
  if (::statvfs(DriveRoot(drive).c_str(), &info) != 0) return ErrorFromHost(errno);
  // Both factors are widened first, so that the product is formed in 64 bits.
  bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
  return kOk;
}

}  // namespace dos
