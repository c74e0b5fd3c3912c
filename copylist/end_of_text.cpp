/*
 * Shortens the line in place; a mark in front leaves it empty.
 */
#include "copylist/end_of_text.h"

#include "common/text.h"

bool CutAtEndOfFileMark(std::string& line) {
  size_t mark = Pos(kEndOfFileMark, line);
  if (mark == 0) return false;
  line = TextFrom(line, 1, static_cast<long>(mark) - 1);
  return true;
}
