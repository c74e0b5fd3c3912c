// What one join left in the completed-files directory, told in one log line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace joinsrv {

// A file of the directory as a search gives it.
struct FolderEntry {
  std::string name;
  uint64_t size = 0;
  uint32_t time = 0;
};

// The files of the current directory.
std::vector<FolderEntry> CurrentDirFiles();

// The log message of a join of the set base that ended with exitCode, from the current
// directory's files before and after it: "<7PL>  Decoded NAME" for a file it made or changed
// (with exit code 0), "<7PL>  Not decoded, error report BASE.ERR", "<7PL>  Not decoded, exit
// code N", or "<7PL>  No file made, exit code 0". The set's own error report, metafile and
// index are no decoded file.
std::vector<std::string> JoinOutcome(const std::string& base, int exitCode, const std::vector<FolderEntry>& before,
                                     const std::vector<FolderEntry>& after);

}  // namespace joinsrv
