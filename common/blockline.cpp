#include "common/blockline.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "platform/dos/error.h"

namespace common {

int OpenBlockFile(BlockReader& reader, std::string_view dosPath) {
  // pos above count means an empty buffer, so the first read fetches a block.
  reader.pos = 1;
  reader.count = 0;
  return dos::OpenFile(dosPath, dos::OpenMode::Read, reader.file);
}

void CloseBlockFile(BlockReader& reader) { dos::Check(dos::CloseFile(reader.file)); }

// The layer reads ahead, so the test needs no size query.
bool AtEndOfBlockFile(dos::DosFile& file) {
  bool atEnd = dos::AtEndOfFile(file);
  dos::Check(file.error);
  return atEnd;
}

namespace {

// Appends bytes to the line up to its cut, dropping every CR.
void TakeBytes(std::string& Line, const char* from, size_t count) {
  while (count > 0 && Line.size() < kMaxBlockLine) {
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', count));
    size_t run = cr == nullptr ? count : static_cast<size_t>(cr - from);
    // Only what still fits into 255 characters is kept; the caller moves past the whole run all
    // the same.
    Line.append(from, std::min(run, kMaxBlockLine - Line.size()));
    if (cr == nullptr) return;
    // The 1 is the CR itself: for "ab\rcd" the run is 2, and 2 of 5 bytes remain.
    count -= run + 1;
    from = cr + 1;
  }
}

}  // namespace

bool ReadBlockLine(BlockReader& reader, std::string& Line) {
  Line.clear();
  while (true) {
    if (reader.pos > reader.count) {
      if (AtEndOfBlockFile(reader.file)) return false;
      size_t got = 0;
      dos::Check(dos::ReadBlock(reader.file, reader.buffer, kBlockSize, got));
      reader.count = static_cast<uint16_t>(got);
      reader.pos = 1;
      continue;
    }
    // The bytes from pos on, up to and without the next line feed, belong to the line.
    const char* from = reader.buffer + (reader.pos - 1);
    size_t pending = static_cast<size_t>(reader.count - reader.pos + 1);
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', pending));
    size_t taken = lf == nullptr ? pending : static_cast<size_t>(lf - from);
    TakeBytes(Line, from, taken);
    // Without a line feed pos ends at count + 1, which triggers the refill.
    reader.pos = static_cast<uint16_t>(reader.pos + taken);
    if (lf != nullptr) {
      ++reader.pos;
      return true;
    }
  }
}

bool ReadBlockTextLine(BlockReader& reader, std::string& Line) {
  bool ended = ReadBlockLine(reader, Line);
  return !base::CutAtEndOfFileMark(Line) && ended;
}

}  // namespace common
