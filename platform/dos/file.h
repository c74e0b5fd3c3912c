// DOS files: open, create, append, blocks and records, text lines, and whole-file helpers.
// Every operation that can fail returns its DosError (kOk for success). A bool answers a
// question: whether a file or directory exists, whether two files are one, whether a line was
// there to read (a read failure ends the lines and is kept in file.error, for dos::Check).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/word_hash.h"
#include "platform/dos/error.h"

namespace dos {

// An open file closes itself when it goes; CloseFile closes it earlier and tells whether the
// close (which writes the lines that wait) failed, which a file written to must ask.
struct DosFile {
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();

  int handle = -1;
  std::string pending;  // bytes read ahead by the line reader
  size_t pendingPos = 0;
  DosError error = kOk;                // the first failure of ReadLine / AtEndOfFile
  std::string path;                    // the full DOS path it was opened by, named when an operation on it fails
  base::WordHash* readHash = nullptr;  // fed with the bytes read (TrackBytesRead)
  size_t hashedPos = 0;                // the bytes of pending before it are fed
};

enum class OpenMode { Read, Write, ReadWrite };

DosError OpenFile(std::string_view dosPath, OpenMode mode, DosFile& file);
// Creates the file, or empties it when it exists.
DosError CreateFile(std::string_view dosPath, DosFile& file);
// Opens for writing at the end, creating the file when it is missing.
DosError AppendFile(std::string_view dosPath, DosFile& file);
// Opens for reading, and for writing at the end only; a missing file is made when create is set.
DosError OpenForAppend(std::string_view dosPath, bool create, DosFile& file);
DosError CloseFile(DosFile& file);
// Gives the host handle to a new owner, with the lines that wait for it written: the file is
// closed for the layer and the handle stays open. -1 when the file is closed.
int ReleaseHandle(DosFile& file);

// Reads up to size bytes; got is 0 at the end of the file.
DosError ReadBlock(DosFile& file, void* buffer, size_t size, size_t& got);
// Writes all bytes; a short write is disk full (39).
DosError WriteBlock(DosFile& file, const void* buffer, size_t size);
// Reads up to size bytes from an offset of the file, its position left where it is; got is
// less only at the end of the file. As WriteAt, it calls the host only, so that tasks may read
// pieces of one file at once; no bytes may be read ahead for the file (ReadLine), and a hash
// that tracks its reads (TrackBytesRead) is not fed.
DosError ReadAt(const DosFile& file, uint64_t offset, void* buffer, size_t size, size_t& got);
// Writes all bytes at an offset of the file, its position left where it is. It calls the host
// only, so that tasks (tasks.h) may write pieces of one file at once; lines written to the
// file (WriteLine) must not be waiting.
DosError WriteAt(const DosFile& file, uint64_t offset, std::string_view bytes);

// The size of the file; the position stays where it is.
DosError FileSize(DosFile& file, uint64_t& size);
DosError FilePosition(DosFile& file, uint64_t& position);
DosError Seek(DosFile& file, uint64_t position);
// Cuts the file at the current position.
DosError Truncate(DosFile& file);
// From the file's position on, the bytes read from it are fed into hash, which the caller keeps,
// until the file is closed or Seek is called: so a reader learns what it read without reading it
// twice. HashBytesRead feeds the hash up to the position, which the read-ahead passes.
void TrackBytesRead(DosFile& file, base::WordHash* hash);
void HashBytesRead(DosFile& file);
// Whether two open files are one file of the host (under any names or links).
bool SameOpenFile(const DosFile& a, const DosFile& b);

// Text lines end at LF; a CR before the LF is dropped. False when no line is left, or on a
// read failure, which is kept in file.error.
bool ReadLine(DosFile& file, std::string& line);
// The next at most `most` bytes of the current line, so that a line of any length can be read
// in bounded pieces: ended tells that a line feed ended the line (the LF is not in piece, and
// a CR before it stays for the caller to drop). False when no byte was left, or on a read
// failure, which is kept in file.error.
bool ReadLinePiece(DosFile& file, std::string& piece, size_t most, bool& ended);
// True at the end of the file (also on a read failure, kept in file.error).
bool AtEndOfFile(DosFile& file);
// The bytes read ahead of the file's position, so that a reader can look at them in place:
// empty only at the end of the file (or on a read failure, kept in file.error). The view holds
// until the file's next operation. TakeReadAhead moves the position over count of them.
std::string_view ReadAhead(DosFile& file);
void TakeReadAhead(DosFile& file, size_t count);
// Writes text with one write, or text and CR LF. Lines wait in a buffer until the file is
// used otherwise or closed, a path is resolved or the program ends; a failure of their write
// is reported by the file's next operation (its close at the latest).
DosError WriteText(DosFile& file, std::string_view text);
DosError WriteLine(DosFile& file, std::string_view text);

// Whether a file of that name exists (a directory is none).
bool FileExists(std::string_view dosPath);
// Whether a directory of that name exists.
bool DirectoryExists(std::string_view dosPath);

// Writes the lines that wait in the buffers of all files.
void FlushWrittenLines();

// Writes all bytes with one write and closes the file: the first failure counts.
DosError WriteAllAndClose(DosFile& file, std::string_view bytes);

// Whole-file helpers.
DosError ReadWholeFile(std::string_view dosPath, std::string& bytes);
DosError WriteWholeFile(std::string_view dosPath, std::string_view bytes);
// Appends bytes with one write, creating the file when missing.
DosError AppendToFile(std::string_view dosPath, std::string_view bytes);

}  // namespace dos
