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

PartProblem DecodeNextPart(PartsDecoding& decoding, SetState& set, std::string_view text) {
  std::vector<std::string_view> lines;
  PartHeader header;
  PartProblem problem = FindHeader(text, lines, header);
  if (decoding.parts++ == 0) decoding.firstProblem = problem;
  if (problem != PartProblem::none || decoding.otherSetMet) return problem;
  if (!decoding.shaped) {
    set = NewSetState(header.headerName, header.size, header.linesPerPart);
    decoding.shaped = true;
  }
  if (!SameSet(set, header)) {
    decoding.otherSetMet = true;
    return PartProblem::otherSet;
  }
  ApplyPartLines(set, lines, header);
  return PartProblem::none;
}

PartProblem DecodingOutcome(const PartsDecoding& decoding) {
  if (!decoding.shaped) return decoding.parts == 0 ? PartProblem::noHeader : decoding.firstProblem;
  return decoding.otherSetMet ? PartProblem::otherSet : PartProblem::none;
}

PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set,
                        std::vector<PartProblem>& problems) {
  PartsDecoding decoding;
  problems.clear();
  for (std::string_view text : texts) problems.push_back(DecodeNextPart(decoding, set, text));
  return DecodingOutcome(decoding);
}

}  // namespace sevenplus
