// The buffered line reader: a file read in 1024-byte blocks through a BlockReader of its own
// (OpenBlockFile, ReadBlockLine or ReadBlockTextLine, CloseBlockFile). How its rule differs
// from the other line readers: the table in common/text_file_line.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace common {

constexpr uint16_t kBlockSize = 1024;
constexpr size_t kMaxBlockLine = 255;

struct BlockReader {
  dos::DosFile file;
  char buffer[kBlockSize];
  uint16_t pos = 1;    // 1-based index of the next byte to deliver
  uint16_t count = 0;  // valid bytes in buffer
};

// Opens the reader's file for reading and marks its buffer empty; returns a DOS error.
int OpenBlockFile(BlockReader& reader, std::string_view dosPath);
void CloseBlockFile(BlockReader& reader);

// Reads the next line (CRs dropped, at most 255 characters kept) into Line: true when a line
// feed ended it, false at the end of the file (Line then holds the last, unended line).
// A read failure stops the program with its DOS error.
bool ReadBlockLine(BlockReader& reader, std::string& Line);

// True at the end of the file; a read failure stops the program with its DOS error.
bool AtEndOfBlockFile(dos::DosFile& file);

// A line of a DOS text file, which ends at its end-of-file mark: reads as ReadBlockLine and
// cuts the line before a Ctrl-Z. True when a line feed ended the line and no mark came, so
// that more lines follow.
bool ReadBlockTextLine(BlockReader& reader, std::string& Line);

}  // namespace common
