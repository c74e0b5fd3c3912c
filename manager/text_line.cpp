#include "manager/text_line.h"

#include "common/text.h"
#include "platform/dos/error.h"

bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength) {
  std::string whole;
  bool got = dos::ReadLine(file, whole);
  dos::Check(file.error);
  line = Cut(whole, maxLength);
  return got;
}

bool AtEnd(dos::DosFile& file) {
  bool atEnd = dos::AtEndOfFile(file);
  dos::Check(file.error);
  return atEnd;
}
