#include "common/blockline.h"

#include "platform/dos/error.h"

BlockReader Block;

int OpenBlockFile(BlockReader& reader, std::string_view dosPath) {
  reader.pos = 1;
  reader.count = 0;
  return dos::OpenFile(dosPath, dos::OpenMode::Read, reader.file);
}

void CloseBlockFile(BlockReader& reader) { dos::Check(dos::CloseFile(reader.file)); }

namespace {

bool AtEndOfBlockFile(BlockReader& reader) {
  uint64_t position = 0, size = 0;
  dos::Check(dos::FilePosition(reader.file, position));
  dos::Check(dos::FileSize(reader.file, size));
  return position >= size;
}

}  // namespace

bool ReadBlockLine(BlockReader& reader, std::string& Line) {
  Line.clear();
  while (true) {
    if (reader.pos > reader.count) {
      if (AtEndOfBlockFile(reader)) return false;
      size_t got = 0;
      dos::Check(dos::ReadBlock(reader.file, reader.buffer, kBlockSize, got));
      reader.count = static_cast<uint16_t>(got);
      reader.pos = 1;
      continue;
    }
    char byte = reader.buffer[reader.pos - 1];
    ++reader.pos;
    if (byte == '\n') return true;
    if (byte == '\r') continue;
    if (Line.size() < kMaxBlockLine) Line += byte;
  }
}

int OpenBlockFile(std::string_view dosPath) { return OpenBlockFile(Block, dosPath); }

void CloseBlockFile() { CloseBlockFile(Block); }

bool ReadBlockLine(std::string& Line) { return ReadBlockLine(Block, Line); }
