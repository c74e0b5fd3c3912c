#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sevenplus/setstate.h"

// The error report (NAME.ERR): which lines of which parts a receiver still lacks. It goes
// back to the sender, who answers it with a correction file.

namespace sevenplus {

struct MissingLines {
  int part = 0;
  std::vector<int> lines;  // part-local, ascending
};

struct ErrorReport {
  std::string headerName;  // plain 8.3 name
  std::string fullName;    // empty when the report names none
  int linesPerPart = 0;
  std::uint32_t size = 0;
  std::uint32_t stamp = 0;
  std::vector<MissingLines> parts;  // ascending
};

ErrorReport ReportOfSet(const SetState& set);

std::string ErrorReportText(const ErrorReport& report);

enum class ReportProblem { none, noReportLine, crcMismatch };

// Reads a report as other programs write it too: lines before the report line are passed
// over, the list of missing lines is read by white space.
ReportProblem ReadErrorReport(std::string_view text, ErrorReport& report);

}  // namespace sevenplus
