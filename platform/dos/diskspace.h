// The free space of a drive, as DOS reports it for a directory listing.
#pragma once

#include <cstdint>

namespace dos {

// The bytes an ordinary program may still write on the host file system of a mapped drive;
// 15 for an unmapped drive.
int DiskFree(int drive, uint64_t& bytes);

}  // namespace dos
