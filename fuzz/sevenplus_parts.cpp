// 7plus part files and the decoder: the input is one or more part files (cut at "--8<--"
// lines), decoded as a set. A decoded set must describe itself soundly, be the same when its
// parts are decoded on several threads, and what a receiver writes of it, the error report
// and the metafile, must read back as the same set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/sevenplus_set.h"
#include "platform/dos/tasks.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/setstate.h"

namespace {

void CheckSameOnThreads(const std::vector<std::string_view>& texts, const sevenplus::SetState& set,
                        const std::vector<sevenplus::PartProblem>& problems) {
  sevenplus::SetState threaded;
  std::vector<sevenplus::PartProblem> threadedProblems;
  sevenplus::DecodeParts(texts, threaded, threadedProblems, dos::RunTasks);
  fuzz::Expect(threadedProblems == problems, "decoding on threads finds other problems");
  fuzz::Expect(threaded.headerName == set.headerName && threaded.fullName == set.fullName &&
                   threaded.stamp == set.stamp && threaded.data == set.data && threaded.missing == set.missing,
               "decoding on threads gives another set");
}

void CheckReportReadsBack(const sevenplus::SetState& set) {
  sevenplus::ErrorReport report = sevenplus::ReportOfSet(set);
  std::string text = sevenplus::ErrorReportText(report);
  sevenplus::ErrorReport read;
  fuzz::Expect(sevenplus::ReadErrorReport(text, read) == sevenplus::ReportProblem::none,
               "the report of a set does not read back", text);
  fuzz::Expect(read.headerName == report.headerName && read.size == report.size &&
                   read.linesPerPart == report.linesPerPart && read.stamp == report.stamp,
               "the report of a set reads back with other fields", text);
  fuzz::Expect(read.parts.size() == report.parts.size(), "the report of a set reads back with other parts", text);
  for (size_t i = 0; i < read.parts.size(); ++i) {
    fuzz::Expect(read.parts[i].part == report.parts[i].part && read.parts[i].lines == report.parts[i].lines,
                 "the report of a set reads back with other missing lines", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> texts = fuzz::SplitFiles(input);
  sevenplus::SetState set;
  std::vector<sevenplus::PartProblem> problems;
  sevenplus::PartProblem problem = sevenplus::DecodeParts(texts, set, problems);
  fuzz::Expect(problems.size() == texts.size(), "a problem per part is not given");
  if (problem != sevenplus::PartProblem::none) return 0;
  CheckSameOnThreads(texts, set, problems);
  fuzz::CheckSetShape(set, "set");
  if (sevenplus::MissingLineCount(set) == 0) return 0;
  CheckReportReadsBack(set);
  fuzz::CheckMetafileReadsBack(set, "set");
  return 0;
}
