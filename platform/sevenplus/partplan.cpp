/*
 * Divides a file into code lines and parts, rounding up at both steps. PlanParts fills the plan,
 * or leaves it untouched when it reports a problem. FirstLineOfPart and LinesInPart then work from
 * that plan, with parts counted from 1 and lines from 0.
 */
#include "platform/sevenplus/partplan.h"

#include <algorithm>

#include "platform/sevenplus/codeline.h"

namespace sevenplus {

namespace {

constexpr std::uint64_t kWrittenLineBytes = 71;  // 69 bytes and CR LF
constexpr std::uint64_t kLinesBesideCode = 3;    // header, name line, stop line

}  // namespace

int LineCountOf(std::uint64_t size) { return static_cast<int>((size + kBytesPerLine - 1) / kBytesPerLine); }

int PartCountOf(std::uint32_t size, int linesPerPart) { return (LineCountOf(size) + linesPerPart - 1) / linesPerPart; }

PlanProblem PlanParts(std::uint64_t size, int nominalLinesPerPart, PartPlan& plan) {
  if (size == 0) return PlanProblem::emptyFile;
  std::uint64_t maxSize = std::uint64_t{kMaxParts} * kMaxLinesPerPart * kBytesPerLine;
  // Comes before LineCountOf, which casts its result to int.
  if (size > maxSize) return PlanProblem::tooManyParts;
  int lineCount = LineCountOf(size);
  // A short file lowers the figure to its own line count: 5 lines at a nominal 138 make one part
  // of 5. The nominal value must be at least 1, as it can become the divisor.
  int linesPerPart = std::min({nominalLinesPerPart, kMaxLinesPerPart, lineCount});
  int partCount = (lineCount + linesPerPart - 1) / linesPerPart;
  if (partCount > kMaxParts) return PlanProblem::tooManyParts;
  plan.size = static_cast<std::uint32_t>(size);
  plan.lineCount = lineCount;
  plan.linesPerPart = linesPerPart;
  plan.partCount = partCount;
  return PlanProblem::none;
}

int LinesPerPartForSize(std::uint64_t bytes) {
  std::uint64_t lines = bytes / kWrittenLineBytes;
  // 0 means no room for a code line. 10000 bytes hold 140 written lines, so 137 are left for code
  // before the cap.
  if (lines <= kLinesBesideCode) return 0;
  return static_cast<int>(std::min<std::uint64_t>(lines - kLinesBesideCode, kMaxLinesPerPart));
}

int FirstLineOfPart(const PartPlan& plan, int part) { return (part - 1) * plan.linesPerPart; }

int LinesInPart(const PartPlan& plan, int part) {
  return std::min(plan.linesPerPart, plan.lineCount - FirstLineOfPart(plan, part));
}

}  // namespace sevenplus
