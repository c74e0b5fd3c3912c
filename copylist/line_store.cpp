/*
 * Keeps lines in the order added and reads them through a cursor the caller owns, so reading
 * leaves the store unchanged.
 */
#include "copylist/line_store.h"

#include "base/text.h"

namespace copylist {

void AddLine(LineStore& store, const std::string& text) { store.lines.push_back(base::Cut(text, kMaxStoredLine)); }

bool NextLine(const LineStore& store, LineCursor& cursor, std::string& text) {
  if (cursor.next >= store.lines.size()) {
    text.clear();
    return false;
  }
  text = store.lines[cursor.next];
  ++cursor.next;
  return true;
}

}  // namespace copylist
