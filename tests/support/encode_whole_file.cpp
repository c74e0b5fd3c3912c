/*
 * Plans the encoding of a whole file once, then slices its bytes into the parts the range asks for
 * and renders each as a named text.
 */
#include "tests/support/encode_whole_file.h"

namespace sevenplus {

EncodeProblem EncodeFile(std::string_view data, std::string_view fileName, std::uint32_t stamp,
                         const EncodeOptions& options, std::vector<OutputFile>& parts) {
  SetEncoding encoding;
  if (EncodeProblem problem = PlanEncoding(data.size(), NamesForFile(fileName), stamp, options, encoding);
      problem != EncodeProblem::none) {
    return problem;
  }
  // Cleared only after planning succeeds, so a refused file leaves the caller's parts as they
  // were.
  parts.clear();
  for (int part = 1; part <= encoding.plan.partCount; ++part) {
    if (!PartInRange(options.range, part)) continue;
    OutputFile file{PartFileName(encoding, part), {}};
    MakePartText(encoding, part, data.substr(PartOffset(encoding, part), PartSize(encoding, part)), file.text);
    parts.push_back(std::move(file));
  }
  return EncodeProblem::none;
}

}  // namespace sevenplus
