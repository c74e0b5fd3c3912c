/*
 * Checks text files line by line, each line cut to the copying length, before they go into import
 * messages.
 */
#include "manager/text_line.h"

#include "common/import_file.h"
#include "platform/dos/error.h"

namespace manager {

namespace {

bool FileFits(const std::string& path, size_t maxLength) {
  dos::DosFile file;
  if (dos::OpenFile(path, dos::OpenMode::Read, file) != dos::kOk) return true;
  std::string line;
  bool fits = true;
  while (fits && common::ReadTextLine(file, line, maxLength)) fits = common::FitsImportMessage(line);
  return fits;
}

}  // namespace

std::string UnfitFileText(const std::vector<std::string>& files, size_t maxLength) {
  for (const std::string& file : files) {
    if (!FileFits(file, maxLength)) return "A line of " + file + " would end or cut the message, nothing is sent.";
  }
  return "";
}

}  // namespace manager
