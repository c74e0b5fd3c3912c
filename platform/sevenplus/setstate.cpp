#include "platform/sevenplus/setstate.h"

#include <algorithm>

#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/names.h"

namespace sevenplus {

SetState NewSetState(std::string_view headerName, std::uint32_t size, int linesPerPart) {
  SetState set;
  set.headerName = std::string(headerName);
  set.fullName = LowerCaseAscii(headerName);
  set.size = size;
  set.linesPerPart = linesPerPart;
  set.data.assign(size, '\0');
  set.missing.assign(static_cast<std::size_t>(LineCountOf(size)), true);
  return set;
}

PartPlan PlanOfSet(const SetState& set) {
  PartPlan plan;
  plan.size = set.size;
  plan.lineCount = LineCountOf(set.size);
  plan.linesPerPart = set.linesPerPart;
  plan.partCount = PartCountOf(set.size, set.linesPerPart);
  return plan;
}

int MissingLineCount(const SetState& set) {
  return static_cast<int>(std::count(set.missing.begin(), set.missing.end(), true));
}

bool PartHasMissingLines(const SetState& set, int part) {
  PartPlan plan = PlanOfSet(set);
  if (part < 1 || part > plan.partCount) return false;
  auto first = set.missing.begin() + FirstLineOfPart(plan, part);
  return std::find(first, first + LinesInPart(plan, part), true) != first + LinesInPart(plan, part);
}

void FillLine(SetState& set, int line, std::string_view bytes) {
  std::size_t offset = static_cast<std::size_t>(line) * kBytesPerLine;
  std::size_t count = std::min<std::size_t>(kBytesPerLine, set.size - offset);
  std::copy_n(bytes.begin(), count, set.data.begin() + static_cast<std::ptrdiff_t>(offset));
  set.missing[static_cast<std::size_t>(line)] = false;
}

}  // namespace sevenplus
