#pragma once

#include <string_view>
#include <vector>

// The parts to write: a comma-separated list of "a", "a-b", "a-" (a to the last part) and
// "-b" (1 to b); a reversed pair is taken the right way round.

namespace sevenplus {

struct PartSpan {
  int first = 1;
  int last = 255;
};

struct PartRange {
  std::vector<PartSpan> spans;  // empty: every part
};

bool ReadPartRange(std::string_view text, PartRange& range);

bool PartInRange(const PartRange& range, int part);

// The lowest part the range names (1 for every part).
int LowestPartInRange(const PartRange& range);

}  // namespace sevenplus
