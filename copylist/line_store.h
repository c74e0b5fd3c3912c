// The lines of the mail after its header line, without the .CC lines, held so that the mail
// file is read once however many copies are written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace copylist {

constexpr size_t kMaxStoredLine = 80;

struct LineStore {
  std::vector<std::string> lines;
};

// Walks a LineStore from its first line on.
struct LineCursor {
  size_t next = 0;
};

// Stores the text cut to its first 80 characters.
void AddLine(LineStore& store, const std::string& text);
// Moves the cursor on: true and the line, or false and an empty text at the end.
bool NextLine(const LineStore& store, LineCursor& cursor, std::string& text);

}  // namespace copylist
