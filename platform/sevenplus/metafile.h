#pragma once

#include <string>
#include <string_view>

#include "platform/sevenplus/setstate.h"

// The metafile (NAME.7MF) that a failed decode leaves: the file as far as it came, with its
// index block appended, the way DOS programs of the format keep it. The index block:
//   "7PLUS-index" LF, 8.3 name in lower case LF, full name LF,
//   u32 time stamp, u16 lines per part, u32 missing line count,
//   pairs of u32 (first, end) of runs of missing lines, u32 FFFFFFFF, u32 size
// with every number little-endian; the closing size is also where the block begins.

namespace sevenplus {

std::string IndexBytes(const SetState& set);

std::string MetafileBytes(const SetState& set);

// Reads a metafile with its index block appended.
bool ReadMetafile(std::string_view metafile, SetState& set);

// Reads a metafile of exactly the file's size and its index from a file of its own
// (NAME.7IX, as other programs keep it).
bool ReadMetafileAndIndex(std::string_view metafile, std::string_view index, SetState& set);

}  // namespace sevenplus
