#include "platform/sevenplus/decoder.h"

#include <algorithm>

#include "common/text.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/markedlines.h"
#include "platform/sevenplus/textlines.h"

namespace sevenplus {

namespace {

PartProblem ProblemOfHeader(HeaderProblem problem) {
  switch (problem) {
    case HeaderProblem::none: return PartProblem::none;
    case HeaderProblem::markerMissing: return PartProblem::markerMissing;
    case HeaderProblem::checkFailed:
    case HeaderProblem::fieldsWrong: return PartProblem::headerCorrupt;
  }
  return PartProblem::headerCorrupt;
}

// The lines of a part from its header on; the header is lines[0].
PartProblem FindHeader(std::string_view text, std::vector<std::string_view>& lines,
                       PartHeader& header) {
  std::vector<std::string_view> all = SplitLines(text);
  auto start = std::find_if(all.begin(), all.end(), [](std::string_view line) {
    return StartsWith(line, kHeaderStart);
  });
  if (start == all.end()) return PartProblem::noHeader;
  lines.assign(start, all.end());
  return ProblemOfHeader(ReadHeaderLine(lines[0], header));
}

bool SameSet(const SetState& set, const PartHeader& header) {
  return header.headerName == set.headerName && header.size == set.size &&
         header.linesPerPart == set.linesPerPart;
}

// Fills the set from the lines of a part of it, header first. The part ends at its stop
// line, or at the header of a following part when the stop line was lost: line numbers
// count within a part, so that part's lines must not fill this one's gaps.
void ApplyPartLines(SetState& set, const std::vector<std::string_view>& lines, const PartHeader& header) {
  PartPlan plan = PlanOfSet(set);
  std::size_t next = 1;
  if (header.part == 1 && header.nameLineFollows && next < lines.size()) {
    ReadNameLine(lines[next], set.fullName);
    ++next;
  }
  int firstLine = FirstLineOfPart(plan, header.part);
  int lineCount = LinesInPart(plan, header.part);
  CodeLine codeLine;
  for (; next < lines.size(); ++next) {
    if (StartsWith(lines[next], kStopStart)) {
      if (set.stamp == 0) set.stamp = ReadStopStamp(lines[next]);
      break;
    }
    if (StartsWith(lines[next], kHeaderStart)) break;
    if (!DecodeCodeLine(lines[next], codeLine) || codeLine.number >= lineCount) continue;
    if (set.missing[static_cast<std::size_t>(firstLine + codeLine.number)]) {
      FillLine(set, firstLine + codeLine.number, codeLine.bytes);
    }
  }
}

}  // namespace

PartProblem ApplyPart(SetState& set, std::string_view text) {
  std::vector<std::string_view> lines;
  PartHeader header;
  PartProblem problem = FindHeader(text, lines, header);
  if (problem != PartProblem::none) return problem;
  if (!SameSet(set, header)) return PartProblem::otherSet;
  ApplyPartLines(set, lines, header);
  return PartProblem::none;
}

PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set,
                        std::vector<PartProblem>& problems) {
  problems.assign(texts.size(), PartProblem::none);
  std::vector<std::vector<std::string_view>> lines(texts.size());
  std::vector<PartHeader> headers(texts.size());
  const PartHeader* shape = nullptr;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    problems[i] = FindHeader(texts[i], lines[i], headers[i]);
    if (problems[i] == PartProblem::none && shape == nullptr) shape = &headers[i];
  }
  if (shape == nullptr) return texts.empty() ? PartProblem::noHeader : problems[0];
  set = NewSetState(shape->headerName, shape->size, shape->linesPerPart);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (problems[i] != PartProblem::none) continue;
    if (!SameSet(set, headers[i])) {
      problems[i] = PartProblem::otherSet;
      return PartProblem::otherSet;
    }
    ApplyPartLines(set, lines[i], headers[i]);
  }
  return PartProblem::none;
}

}  // namespace sevenplus
