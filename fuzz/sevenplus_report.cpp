// 7plus error reports (NAME.ERR) as a receiver sends them back: read, written again and read
// once more to the same report, and answered from an original (the second file of the input,
// after a "--8<--" line) with a correction file that the receiver's set takes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/check.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/setstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files = fuzz::SplitFiles(input);
  sevenplus::ErrorReport report;
  if (sevenplus::ReadErrorReport(files[0], report) != sevenplus::ReportProblem::none) return 0;

  std::string text = sevenplus::ErrorReportText(report);
  sevenplus::ErrorReport again;
  fuzz::Expect(sevenplus::ReadErrorReport(text, again) == sevenplus::ReportProblem::none,
               "a report written again does not read back", text);
  fuzz::Expect(sevenplus::ErrorReportText(again) == text, "a report written again reads back as another", text);

  if (files.size() < 2) return 0;
  std::vector<sevenplus::OutputFile> corrections;
  if (sevenplus::BuildCorrection(report, files[1], 0x5a5a1234, corrections) != sevenplus::CorrectionProblem::none) {
    return 0;
  }
  fuzz::Expect(!corrections.empty(), "a correction built without a file");
  if (report.linesPerPart <= 0 || report.headerName.empty()) return 0;
  sevenplus::SetState set = sevenplus::NewSetState(report.headerName, report.size, report.linesPerPart);
  set.stamp = report.stamp;
  for (const sevenplus::OutputFile& file : corrections) {
    fuzz::Expect(!file.name.empty() && file.name.find_first_of("\\/:") == std::string::npos,
                 "a correction file name that names a path", file.name);
    sevenplus::ApplyCorrection(set, file.text, true);
  }
  return 0;
}
