/*
 * Lays a file out as numbered parts and turns each part's bytes into mail-ready text. PlanEncoding
 * must succeed first, since the other functions that take a SetEncoding read the names, plan and
 * stamp it fills in. A caller then uses PartOffset and PartSize to fetch a part's bytes and hands
 * them to MakePartText. That call only reads the shared encoding, so parts can be made at once if
 * each has its own text buffer.
 */
#include "platform/sevenplus/encoder.h"

#include <algorithm>

#include "base/text.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/markedlines.h"

namespace sevenplus {

namespace {

// A name the header already carries whole gets no name line. Nor does a name whose line
// would start with "/EX" ("/EXPORT.bin///..."): a host that ends messages at "/EX" would end
// the part there, so the header's 8.3 name has to do.
bool NeedsNameLine(const SetNames& names) {
  return names.fullName != names.headerName && !base::StartsWith(NameLine(names.fullName), "/EX");
}

}  // namespace

EncodeProblem PlanEncoding(std::uint64_t size, const SetNames& names, std::uint32_t stamp, const EncodeOptions& options,
                           SetEncoding& encoding) {
  encoding.names = names;
  if (encoding.names.name8.empty()) return EncodeProblem::noName;
  switch (PlanParts(size, options.linesPerPart, encoding.plan)) {
    case PlanProblem::emptyFile: return EncodeProblem::emptyFile;
    case PlanProblem::tooManyParts: return EncodeProblem::tooManyParts;
    case PlanProblem::none: break;
  }
  // Only the lowest number counts: in a set of 4 parts, 3-9 passes and 5-9 is refused.
  if (LowestPartInRange(options.range) > encoding.plan.partCount) return EncodeProblem::nothingInRange;
  encoding.stamp = stamp;
  return EncodeProblem::none;
}

std::string PartFileName(const SetEncoding& encoding, int part) {
  std::string base = base::UpperCase(encoding.names.name8);
  return encoding.plan.partCount == 1 ? base + ".7PL" : base + ".P" + HexText(part, 2);
}

std::size_t PartOffset(const SetEncoding& encoding, int part) {
  return static_cast<std::size_t>(FirstLineOfPart(encoding.plan, part)) * kBytesPerLine;
}

std::size_t PartSize(const SetEncoding& encoding, int part) {
  std::size_t offset = PartOffset(encoding, part);
  // The last part may end before its lines are full, so what is left of the file caps the size.
  // The part must lie within the plan, or the unsigned subtraction wraps.
  return std::min(static_cast<std::size_t>(LinesInPart(encoding.plan, part)) * kBytesPerLine,
                  encoding.plan.size - offset);
}

void MakePartText(const SetEncoding& encoding, int part, std::string_view partBytes, std::string& text) {
  const SetNames& names = encoding.names;
  const PartPlan& plan = encoding.plan;
  PartHeader header;
  header.part = part;
  header.partCount = plan.partCount;
  header.headerName = names.headerName;
  header.size = plan.size;
  header.linesPerPart = plan.linesPerPart;
  header.nameLineFollows = NeedsNameLine(names);
  int lines = LinesInPart(plan, part);
  text.clear();
  // The 3 extra lines are the header, the name line and the stop line.
  text.reserve((static_cast<std::size_t>(lines) + 3) * 71);
  text += HeaderLine(header, lines) + "\r\n";
  if (part == 1 && header.nameLineFollows) text += NameLine(names.fullName) + "\r\n";
  std::size_t offset = 0;
  for (int line = 0; line < lines; ++line, offset += kBytesPerLine) {
    // Line numbers restart at 0 in each part. The offset is clamped because substr throws when it
    // starts past the end.
    AppendCodeLine(text, partBytes.substr(std::min(offset, partBytes.size()), kBytesPerLine), line);
    text += "\r\n";
  }
  text += StopLine(base::UpperCase(names.name8), part, plan.partCount, encoding.stamp) + "\r\n";
}

std::string CodeLineOfPart(std::string_view data, const PartPlan& plan, int part, int line) {
  // The offset counts lines across the whole file, while the encoded number stays local to the
  // part.
  std::size_t offset = static_cast<std::size_t>(FirstLineOfPart(plan, part) + line) * kBytesPerLine;
  return EncodeCodeLine(data.substr(offset, kBytesPerLine), line);
}

}  // namespace sevenplus
