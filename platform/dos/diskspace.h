// The free space of a drive, as DOS reports it for a directory listing, and the space a
// directory tree takes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// The bytes an ordinary program may still write on the host file system of a mapped drive;
// 15 for an unmapped drive.
DosError DiskFree(int drive, uint64_t& bytes);

// The bytes of the files beneath a directory, its folders walked without following host
// links (a link counts nothing). Errors as ResolvePath; 3 when the path is no directory, 31
// for a tree more than 256 folders deep.
DosError TreeBytes(std::string_view dosDirectory, uint64_t& bytes);

}  // namespace dos
