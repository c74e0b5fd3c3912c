#pragma once

#include <cstdint>

// How a file is cut into parts: every part but the last holds linesPerPart code lines of 62
// bytes each.

namespace sevenplus {

constexpr int kDefaultLinesPerPart = 138;
constexpr int kMaxLinesPerPart = 512;
constexpr int kMaxParts = 255;

struct PartPlan {
  std::uint32_t size = 0;
  int lineCount = 0;
  int linesPerPart = 0;  // as the header carries it: lineCount itself for a single part
  int partCount = 0;
};

enum class PlanProblem { none, emptyFile, tooManyParts };

PlanProblem PlanParts(std::uint64_t size, int nominalLinesPerPart, PartPlan& plan);

// The nominal lines per part for parts of at most `bytes` bytes when every line takes 69
// bytes and CR LF: part 1 holds a header, a name line and a stop line besides its code
// lines. 0 when not even one code line fits.
int LinesPerPartForSize(std::uint64_t bytes);

int LineCountOf(std::uint64_t size);
int FirstLineOfPart(const PartPlan& plan, int part);
int LinesInPart(const PartPlan& plan, int part);
int PartCountOf(std::uint32_t size, int linesPerPart);

}  // namespace sevenplus
