#include "common/blockline.h"

#include "platform/dos/error.h"

dos::DosFile BlockFile;
char BlockBuffer[kBlockSize];
uint16_t BlockPos = 1;
uint16_t BlockCount = 0;

int OpenBlockFile(std::string_view dosPath) {
  BlockPos = 1;
  BlockCount = 0;
  return dos::OpenFile(dosPath, dos::OpenMode::Read, BlockFile);
}

void CloseBlockFile() { dos::Check(dos::CloseFile(BlockFile)); }

namespace {

bool AtEndOfBlockFile() {
  uint64_t position = 0, size = 0;
  dos::Check(dos::FilePosition(BlockFile, position));
  dos::Check(dos::FileSize(BlockFile, size));
  return position >= size;
}

}  // namespace

bool ReadBlockLine(std::string& Line) {
  Line.clear();
  while (true) {
    if (BlockPos > BlockCount) {
      if (AtEndOfBlockFile()) return false;
      size_t got = 0;
      dos::Check(dos::ReadBlock(BlockFile, BlockBuffer, kBlockSize, got));
      BlockCount = static_cast<uint16_t>(got);
      BlockPos = 1;
      continue;
    }
    char byte = BlockBuffer[BlockPos - 1];
    ++BlockPos;
    if (byte == '\n') return true;
    if (byte == '\r') continue;
    if (Line.size() < kMaxBlockLine) Line += byte;
  }
}
