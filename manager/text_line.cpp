#include "manager/text_line.h"

#include <cstdint>

#include "base/text.h"
#include "common/import_file.h"
#include "platform/dos/error.h"

bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength) {
  // Read in place: the line buffer keeps its room from line to line.
  bool got = dos::ReadLine(file, line);
  dos::Check(file.error);
  if (line.size() > maxLength) line.resize(maxLength);
  return got;
}

bool ReadRequestLine(dos::DosFile& file, std::string& line, size_t maxLength) {
  std::string whole;
  bool got = ReadTextLine(file, whole, std::string::npos);
  if (CutAtEndOfFileMark(whole)) {
    got = !whole.empty();
    uint64_t size = 0;
    dos::Check(dos::FileSize(file, size));
    dos::Check(dos::Seek(file, size));
  }
  line = Cut(whole, maxLength);
  return got;
}

namespace {

bool FileFits(const std::string& path, size_t maxLength) {
  dos::DosFile file;
  if (dos::OpenFile(path, dos::OpenMode::Read, file) != dos::kOk) return true;
  std::string line;
  bool fits = true;
  while (fits && ReadTextLine(file, line, maxLength)) fits = FitsImportMessage(line);
  dos::Check(dos::CloseFile(file));
  return fits;
}

}  // namespace

std::string UnfitFileText(const std::vector<std::string>& files, size_t maxLength) {
  for (const std::string& file : files) {
    if (!FileFits(file, maxLength)) return "A line of " + file + " would end or cut the message, nothing is sent.";
  }
  return "";
}
