#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/aliases.h"
#include "platform/dos/durable.h"
#include "platform/dos/file.h"

// The files of a set on the drives: part files, correction files, error reports, the
// metafile and the decoded file. Names are found whatever their letter case; new files
// get upper-case names. A failed file operation ends the program (DOS error number).

namespace sevenplus {

struct NumberedFile {
  int number = 0;
  std::string path;  // DOS path as found
  std::uint64_t size = 0;
};

using dos::FileExists;

// directory + base + "." + letter + two hex digits, for the numbers 1 to 255 that exist,
// in ascending order.
std::vector<NumberedFile> NumberedFiles(const std::string& directory, const std::string& base, char letter);

// The entries of a folder that a file of the set may be (directory + base + ".*"), from the
// run's listing: a file of the set that none of them holds is not there and needs no lookup.
std::vector<dos::FolderName> EntriesOfBase(const std::string& directory, const std::string& base);
// Whether a name (without its directory) may be one of those entries.
bool MayBeAmong(const std::vector<dos::FolderName>& entries, const std::string& name);
// The DOS paths of those entries that NumberedFiles would find (of any kind: a lookup tells).
std::vector<std::string> NumberedAmong(const std::vector<dos::FolderName>& entries, const std::string& directory,
                                       const std::string& base, char letter);

std::string ReadFileOrStop(const std::string& dosPath);

// The text of a part file as far as a part can reach: its header within the first MiB, then
// a MiB from the header on (a part has at most 4095 lines of 69 bytes). What lies further,
// in a mail box or a damaged file, is no part's and is not read.
std::string ReadPartOrStop(const std::string& dosPath);
// The same into bytes, so that one buffer serves many files.
void ReadPartOrStop(const std::string& dosPath, std::string& bytes);

// Creates or overwrites the file; a non-zero stamp becomes its date and time. The file is
// written under a temporary name, flushed and renamed into place: it is there whole or not at
// all (the old one stays), whatever stops the program.
void WriteFileOrStop(const std::string& dosPath, std::string_view bytes, std::uint32_t stamp);
// The same for several files, flushed together: each is added whole under a temporary name,
// and PlaceFilesOrStop puts those still waiting into place.
void AddFileOrStop(dos::FileBatch& batch, const std::string& dosPath, std::string_view bytes, std::uint32_t stamp);
void PlaceFilesOrStop(dos::FileBatch& batch);
// Files added to the batch whose bytes the runner's tasks make (dos::AddFilesMadeByTasks).
void AddFilesMadeOrStop(dos::FileBatch& batch, const std::vector<std::string>& dosPaths,
                        const std::function<std::string_view(int)>& make, const base::TaskRunner& runner,
                        const std::function<void()>& meanwhile);

void DeleteIfPresent(const std::string& dosPath);

}  // namespace sevenplus
