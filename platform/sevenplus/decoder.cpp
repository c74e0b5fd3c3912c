#include "platform/sevenplus/decoder.h"

#include <algorithm>
#include <atomic>

#include "base/text.h"
#include "platform/sevenplus/codeline.h"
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

// Reads the first header of a text; `rest` is the text after it.
PartProblem FindHeader(std::string_view text, PartHeader& header, std::string_view& rest) {
  std::size_t position = 0;
  std::string_view line;
  while (TakeLine(text, position, line)) {
    if (!base::StartsWith(line, kHeaderStart)) continue;
    rest = text.substr(position);
    return ProblemOfHeader(ReadHeaderLine(line, header));
  }
  return PartProblem::noHeader;
}

bool SameSet(const SetState& set, const PartHeader& header) {
  return header.headerName == set.headerName && header.size == set.size && header.linesPerPart == set.linesPerPart;
}

// Part 1 may carry the full name on the line after its header.
void TakeNameLine(SetState& set, const PartHeader& header, std::string_view& rest) {
  if (header.part != 1 || !header.nameLineFollows) return;
  std::size_t position = 0;
  std::string_view line;
  if (!TakeLine(rest, position, line)) return;
  ReadNameLine(line, set.fullName);
  rest.remove_prefix(position);
}

// Fills the part's lines still missing from its code lines and returns the time stamp of
// its stop line (0 without one). The part ends at its stop line, or at the header of a
// following part when the stop line was lost: line numbers count within a part, so that
// part's lines must not fill this one's gaps. Only the part's own lines of the set are
// touched.
std::uint32_t FillFromCodeLines(SetState& set, const PartHeader& header, std::string_view codeLines) {
  PartPlan plan = PlanOfSet(set);
  int firstLine = FirstLineOfPart(plan, header.part);
  int lineCount = LinesInPart(plan, header.part);
  unsigned char bytes[kBytesPerLine + 1];
  int number = 0;
  std::size_t position = 0;
  std::string_view line;
  while (TakeLine(codeLines, position, line)) {
    if (base::StartsWith(line, kStopStart)) return ReadStopStamp(line);
    if (base::StartsWith(line, kHeaderStart)) break;
    if (!DecodeCodeLine(line, number, bytes) || number >= lineCount) continue;
    if (set.missing[static_cast<std::size_t>(firstLine + number)]) {
      FillLine(set, firstLine + number, std::string_view(reinterpret_cast<const char*>(bytes), kBytesPerLine));
    }
  }
  return 0;
}

void TakeStamp(SetState& set, std::uint32_t stamp) {
  if (set.stamp == 0) set.stamp = stamp;
}

}  // namespace

PartProblem ApplyPart(SetState& set, std::string_view text) {
  PartHeader header;
  std::string_view rest;
  PartProblem problem = FindHeader(text, header, rest);
  if (problem != PartProblem::none) return problem;
  if (!SameSet(set, header)) return PartProblem::otherSet;
  TakeNameLine(set, header, rest);
  TakeStamp(set, FillFromCodeLines(set, header, rest));
  return PartProblem::none;
}

PartProblem AdmitPart(PartsDecoding& decoding, SetState& set, std::string_view text) {
  AdmittedPart part;
  PartProblem problem = FindHeader(text, part.header, part.codeLines);
  if (decoding.parts++ == 0) decoding.firstProblem = problem;
  if (problem != PartProblem::none || decoding.otherSetMet) return problem;
  if (!decoding.shaped) {
    set = decoding.inWindows
              ? NewSetShape(part.header.headerName, part.header.size, part.header.linesPerPart)
              : NewSetState(part.header.headerName, part.header.size, part.header.linesPerPart, decoding.runner);
    decoding.shaped = true;
  }
  if (!SameSet(set, part.header)) {
    decoding.otherSetMet = true;
    return PartProblem::otherSet;
  }
  TakeNameLine(set, part.header, part.codeLines);
  decoding.admitted.push_back(part);
  return PartProblem::none;
}

void DecodeAdmitted(PartsDecoding& decoding, SetState& set, const std::function<void()>& meanwhile) {
  // Taken out first, as `meanwhile` admits the next parts.
  std::vector<AdmittedPart> admitted = std::move(decoding.admitted);
  decoding.admitted.clear();
  // Parts of one number fill the same lines and go in turn, the first given first; parts of
  // different numbers fill lines of their own, so they may go at once.
  std::vector<std::size_t> order(admitted.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return admitted[a].header.part < admitted[b].header.part; });
  std::vector<std::size_t> groupStarts;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || admitted[order[i]].header.part != admitted[order[i - 1]].header.part) groupStarts.push_back(i);
  }
  int groups = static_cast<int>(groupStarts.size());
  groupStarts.push_back(order.size());
  std::atomic<int> groupsLeft{groups};
  decoding.runner(
      groups,
      [&](int group) {
        for (std::size_t i = groupStarts[static_cast<std::size_t>(group)];
             i < groupStarts[static_cast<std::size_t>(group) + 1]; ++i) {
          AdmittedPart& part = admitted[order[i]];
          part.stamp = FillFromCodeLines(set, part.header, part.codeLines);
        }
        if (--groupsLeft == 0 && decoding.allRead) decoding.allRead();
      },
      meanwhile);
  for (const AdmittedPart& part : admitted) TakeStamp(set, part.stamp);
}

void WindowOfAdmitted(const PartsDecoding& decoding, const SetState& set, std::size_t& begin, std::size_t& end) {
  begin = end = 0;
  if (decoding.admitted.empty()) return;
  int first = decoding.admitted.front().header.part;
  int last = first;
  for (const AdmittedPart& part : decoding.admitted) {
    first = std::min(first, part.header.part);
    last = std::max(last, part.header.part);
  }
  PartPlan plan = PlanOfSet(set);
  begin = static_cast<std::size_t>(FirstLineOfPart(plan, first)) * kBytesPerLine;
  std::size_t lines = static_cast<std::size_t>(FirstLineOfPart(plan, last) + LinesInPart(plan, last));
  end = std::min<std::size_t>(set.size, lines * kBytesPerLine);
}

PartProblem DecodingOutcome(const PartsDecoding& decoding) {
  if (!decoding.shaped) return decoding.parts == 0 ? PartProblem::noHeader : decoding.firstProblem;
  return decoding.otherSetMet ? PartProblem::otherSet : PartProblem::none;
}

PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set, std::vector<PartProblem>& problems,
                        const base::TaskRunner& runner) {
  PartsDecoding decoding;
  decoding.runner = runner;
  problems.clear();
  for (std::string_view text : texts) problems.push_back(AdmitPart(decoding, set, text));
  DecodeAdmitted(decoding, set);
  return DecodingOutcome(decoding);
}

}  // namespace sevenplus
