// The buffered line reader: one file at a time, read in 1024-byte blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

constexpr uint16_t kBlockSize = 1024;
constexpr size_t kMaxBlockLine = 255;

// The reader's state, one set per program.
extern dos::DosFile BlockFile;
extern char BlockBuffer[kBlockSize];
extern uint16_t BlockPos;    // 1-based index of the next byte to deliver
extern uint16_t BlockCount;  // valid bytes in BlockBuffer

// Opens BlockFile for reading and marks the buffer empty; returns a DOS error.
int OpenBlockFile(std::string_view dosPath);
void CloseBlockFile();

// Reads the next line (CRs dropped, at most 255 characters kept) into Line: true when a line
// feed ended it, false at the end of the file (Line then holds the last, unended line).
// A read failure stops the program with its DOS error.
bool ReadBlockLine(std::string& Line);
