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

}  // namespace

PartProblem ApplyPart(SetState& set, std::string_view text) {
  std::vector<std::string_view> lines;
  PartHeader header;
  PartProblem problem = FindHeader(text, lines, header);
  if (problem != PartProblem::none) return problem;
  if (!SameSet(set, header)) return PartProblem::otherSet;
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
    if (!DecodeCodeLine(lines[next], codeLine) || codeLine.number >= lineCount) continue;
    if (set.missing[static_cast<std::size_t>(firstLine + codeLine.number)]) {
      FillLine(set, firstLine + codeLine.number, codeLine.bytes);
    }
  }
  return PartProblem::none;
}

PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set,
                        std::vector<PartProblem>& problems) {
  problems.assign(texts.size(), PartProblem::none);
  bool shaped = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::vector<std::string_view> lines;
    PartHeader header;
    problems[i] = FindHeader(texts[i], lines, header);
    if (problems[i] == PartProblem::none && !shaped) {
      set = NewSetState(header.headerName, header.size, header.linesPerPart);
      shaped = true;
    }
  }
  if (!shaped) return texts.empty() ? PartProblem::noHeader : problems[0];
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (problems[i] != PartProblem::none) continue;
    problems[i] = ApplyPart(set, texts[i]);
    if (problems[i] == PartProblem::otherSet) return PartProblem::otherSet;
  }
  return PartProblem::none;
}

}  // namespace sevenplus
