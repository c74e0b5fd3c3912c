#include "common/text_file_line.h"

#include <cstdint>

#include "base/text.h"
#include "platform/dos/error.h"

namespace common {

bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength) {
  // Read in place: the line buffer keeps its room from line to line.
  bool got = dos::ReadLine(file, line);
  dos::Check(file.error);
  if (line.size() > maxLength) line.resize(maxLength);
  return got;
}

bool ReadTextLineToMark(dos::DosFile& file, std::string& line, size_t maxLength) {
  std::string whole;
  bool got = ReadTextLine(file, whole, std::string::npos);
  if (base::CutAtEndOfFileMark(whole)) {
    got = !whole.empty();
    uint64_t size = 0;
    dos::Check(dos::FileSize(file, size));
    dos::Check(dos::Seek(file, size));
  }
  line = base::Cut(whole, maxLength);
  return got;
}

}  // namespace common
