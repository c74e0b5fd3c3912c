/*
 * Builds and updates the record of a set: set.missing has one flag per code line, and set.data
 * holds decoded bytes from file offset set.dataStart on. A new set starts with every line missing;
 * FillLine stores a line and clears its flag, and the queries on missing lines read those flags.
 */
#include "platform/sevenplus/setstate.h"

#include <algorithm>
#include <cstring>

#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/names.h"

namespace sevenplus {

namespace {

// The first touch of a large buffer's pages costs more than writing its bytes; in pieces,
// several processors take it at once.
constexpr std::size_t kZeroPiece = 256 * 1024;

void ZeroInPieces(std::string& data, const base::TaskRunner& runner) {
  // Rounds up: 600 KiB gives 3 pieces, the last of 88 KiB. The pieces do not overlap, so tasks can
  // zero them at once.
  int pieces = static_cast<int>((data.size() + kZeroPiece - 1) / kZeroPiece);
  runner(pieces,
         [&data](int piece) {
           std::size_t begin = static_cast<std::size_t>(piece) * kZeroPiece;
           std::memset(data.data() + begin, 0, std::min(kZeroPiece, data.size() - begin));
         },
         {});
}

}  // namespace

// Leaves set.data empty; it needs room before FillLine is called, as NewSetState or OpenWindow
// gives it.
SetState NewSetShape(std::string_view headerName, std::uint32_t size, int linesPerPart) {
  SetState set;
  set.headerName = std::string(headerName);
  set.fullName = LowerCaseAscii(headerName);
  set.size = size;
  set.linesPerPart = linesPerPart;
  set.missing.assign(static_cast<std::size_t>(LineCountOf(size)), true);
  return set;
}

SetState NewSetState(std::string_view headerName, std::uint32_t size, int linesPerPart,
                     const base::TaskRunner& runner) {
  SetState set = NewSetShape(headerName, size, linesPerPart);
  // Sized without being written (ZeroInPieces writes it). The operation returns the size
  // itself: this library's version passes the capacity as its second argument.
  set.data.resize_and_overwrite(size, [size](char*, std::size_t) { return static_cast<std::size_t>(size); });
  ZeroInPieces(set.data, runner);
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
  // Tested first, because a part outside the plan would give iterators outside set.missing.
  if (part < 1 || part > plan.partCount) return false;
  auto first = set.missing.begin() + FirstLineOfPart(plan, part);
  return std::find(first, first + LinesInPart(plan, part), true) != first + LinesInPart(plan, part);
}

void FillLine(SetState& set, int line, std::string_view bytes) {
  std::size_t offset = static_cast<std::size_t>(line) * kBytesPerLine;
  std::size_t count = std::min<std::size_t>(kBytesPerLine, set.size - offset);
  std::copy_n(bytes.begin(), count, set.data.begin() + static_cast<std::ptrdiff_t>(offset - set.dataStart));
  set.missing[static_cast<std::size_t>(line)] = false;
}

}  // namespace sevenplus
