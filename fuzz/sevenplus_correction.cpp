// 7plus correction files (NAME.COR, NAME.Cnn) as a sender answers: applied to the set of a
// part file (the first file of the input; the correction files follow after "--8<--" lines).
// A correction fills missing lines only and never changes the set's shape.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/check.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/setstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files = fuzz::SplitFiles(input);
  sevenplus::SetState set;
  std::vector<sevenplus::PartProblem> problems;
  if (sevenplus::DecodeParts({files[0]}, set, problems) != sevenplus::PartProblem::none) return 0;
  for (size_t i = 1; i < files.size(); ++i) {
    sevenplus::SetState before = set;
    bool force = (files[i].size() % 2) == 1;
    sevenplus::ApplyCorrection(set, files[i], force);
    fuzz::Expect(set.size == before.size && set.data.size() == before.data.size() &&
                     set.linesPerPart == before.linesPerPart && set.missing.size() == before.missing.size() &&
                     set.headerName == before.headerName,
                 "a correction changes the set's shape");
    for (size_t line = 0; line < set.missing.size(); ++line) {
      if (before.missing[line]) continue;
      fuzz::Expect(!set.missing[line], "a correction marks a received line missing");
      size_t at = line * sevenplus::kBytesPerLine;
      fuzz::Expect(set.data.compare(at, sevenplus::kBytesPerLine, before.data, at, sevenplus::kBytesPerLine) == 0,
                   "a correction changes a received line");
    }
  }
  return 0;
}
