#pragma once

// The exit codes of 7PLUS.EXE; where other 7plus programs have a code for the same case, it
// is theirs. Failed file operations end with the DOS error number instead.

namespace sevenplus {

enum ExitCode : int {
  kExitOk = 0,
  kExitBadCommand = 1,  // usage, a bad option value, no part in the range
  kExitNotFound = 2,    // a named file, or every part of a set
  kExitNoHeader = 3,    // no " go_7+." line in a part
  kExitFileExists = 4,  // a file of the decoded name is there and -y was not given
  kExitBadFile = 5,     // a damaged header, a part of another set, a damaged metafile, a
                        // set named like a file of the set itself
  kExitBadReport = 7,   // an error report that is none or whose CRC fails
  kExitTooManyParts = 8,
  kExitBitStripped = 9,    // the 8th bit of the bytes was lost on the way
  kExitIncomplete = 11,    // lines missing: error report and metafile written
  kExitSizeDiffers = 15,   // the original is not the size the error report names
  kExitStillMissing = 16,  // correction applied, lines still missing
  kExitStampsDiffer = 18,  // the correction is for another version of the original
  kExitEmptyFile = 20,
};

}  // namespace sevenplus
