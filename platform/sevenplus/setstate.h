#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/tasks.h"
#include "platform/sevenplus/partplan.h"

// What a receiver knows of a set while it is rebuilt: the file with zero bytes where lines
// are still missing, and which lines those are.

namespace sevenplus {

struct SetState {
  std::string headerName;  // plain 8.3 name, upper case
  std::string fullName;    // from the name line; the header name in lower case without one
  std::uint32_t stamp = 0;
  std::uint32_t size = 0;
  int linesPerPart = 0;
  // `size` bytes; while a decode writes its file as it goes, only the window of them that
  // starts at dataStart.
  std::string data;
  std::size_t dataStart = 0;
  // One flag per line, absolute line numbers; a byte each, so that parts can be filled at once.
  std::vector<std::uint8_t> missing;
};

// An empty set of the given shape: every line missing, every byte zero (zeroed in pieces
// through the runner, whose tasks write to parts of the set that do not overlap).
SetState NewSetState(std::string_view headerName, std::uint32_t size, int linesPerPart,
                     const base::TaskRunner& runner = base::RunInOrder);
// The same without its bytes, for a decode that gives it windows of them.
SetState NewSetShape(std::string_view headerName, std::uint32_t size, int linesPerPart);

PartPlan PlanOfSet(const SetState& set);

int MissingLineCount(const SetState& set);

bool PartHasMissingLines(const SetState& set, int part);

// Puts the bytes of absolute line `line` (62 bytes, fewer for the last line) into place; a
// window of the set's bytes must hold the line.
void FillLine(SetState& set, int line, std::string_view bytes);

}  // namespace sevenplus
