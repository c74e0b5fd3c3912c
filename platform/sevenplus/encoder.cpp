#include "platform/sevenplus/encoder.h"

#include "common/text.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/markedlines.h"
#include "platform/sevenplus/names.h"

namespace sevenplus {

namespace {

std::string PartFileName(std::string_view name8, const PartPlan& plan, int part) {
  std::string base = UpperCase(name8);
  return plan.partCount == 1 ? base + ".7PL" : base + ".P" + HexText(part, 2);
}

// A name the header already carries whole gets no name line. Nor does a name whose line
// would start with "/EX" ("/EXPORT.bin///..."): a host that ends messages at "/EX" would end
// the part there, so the header's 8.3 name has to do.
bool NeedsNameLine(const SetNames& names) {
  return names.fullName != names.headerName && !StartsWith(NameLine(names.fullName), "/EX");
}

std::string PartText(std::string_view data, const SetNames& names, std::uint32_t stamp,
                     const PartPlan& plan, int part) {
  PartHeader header;
  header.part = part;
  header.partCount = plan.partCount;
  header.headerName = names.headerName;
  header.size = plan.size;
  header.linesPerPart = plan.linesPerPart;
  header.nameLineFollows = NeedsNameLine(names);
  int lines = LinesInPart(plan, part);
  std::string text;
  text.reserve((static_cast<std::size_t>(lines) + 3) * 71);
  text += HeaderLine(header, lines) + "\r\n";
  if (part == 1 && header.nameLineFollows) text += NameLine(names.fullName) + "\r\n";
  std::size_t offset = static_cast<std::size_t>(FirstLineOfPart(plan, part)) * kBytesPerLine;
  for (int line = 0; line < lines; ++line, offset += kBytesPerLine) {
    AppendCodeLine(text, data.substr(offset, kBytesPerLine), line);
    text += "\r\n";
  }
  text += StopLine(UpperCase(names.name8), part, plan.partCount, stamp) + "\r\n";
  return text;
}

}  // namespace

std::string CodeLineOfPart(std::string_view data, const PartPlan& plan, int part, int line) {
  std::size_t offset = static_cast<std::size_t>(FirstLineOfPart(plan, part) + line) * kBytesPerLine;
  return EncodeCodeLine(data.substr(offset, kBytesPerLine), line);
}

EncodeProblem EncodeFile(std::string_view data, std::string_view fileName, std::uint32_t stamp,
                         const EncodeOptions& options, std::vector<OutputFile>& parts) {
  SetNames names = NamesForFile(fileName);
  if (names.name8.empty()) return EncodeProblem::noName;
  PartPlan plan;
  switch (PlanParts(data.size(), options.linesPerPart, plan)) {
    case PlanProblem::emptyFile: return EncodeProblem::emptyFile;
    case PlanProblem::tooManyParts: return EncodeProblem::tooManyParts;
    case PlanProblem::none: break;
  }
  if (LowestPartInRange(options.range) > plan.partCount) return EncodeProblem::nothingInRange;
  parts.clear();
  for (int part = 1; part <= plan.partCount; ++part) {
    if (!PartInRange(options.range, part)) continue;
    parts.push_back({PartFileName(names.name8, plan, part), PartText(data, names, stamp, plan, part)});
  }
  return EncodeProblem::none;
}

}  // namespace sevenplus
