// MEM: a fixed summary of the memory a DOS machine of the time would report.
#include "platform/command/arguments.h"
#include "platform/command/internal.h"
#include "platform/command/streams.h"

namespace command {

namespace {

// Shown exactly as written, so an edit must keep the column widths and the sums: 640K + 0K + 384K
// + 3,072K is the total of 4,096K, used and free add up to it as well, and 588K times 1,024 is
// 602,112 bytes.
constexpr std::string_view kMemorySummary[] = {
    "",
    "Memory Type        Total  =   Used  +   Free",
    "----------------  -------   -------   -------",
    "Conventional         640K       52K      588K",
    "Upper                  0K        0K        0K",
    "Reserved             384K      384K        0K",
    "Extended (XMS)     3,072K    1,216K    1,856K",
    "----------------  -------   -------   -------",
    "Total memory       4,096K    1,652K    2,444K",
    "",
    "Total under 1 MB     640K       52K      588K",
    "",
    "Largest executable program size       588K (602,112 bytes)",
    "Largest free upper memory block         0K       (0 bytes)",
    "DOS is resident in the high memory area.",
};

}  // namespace

int Memory(const std::string& args) {
  // The empty switch list and the limit of zero mean that MEM takes no arguments; a failed check
  // ends it before the table is shown.
  if (!CheckArguments(SplitArguments(args), "", 0)) return kExitFailed;
  for (std::string_view line : kMemorySummary) OutLine(line);
  return kExitOk;
}

}  // namespace command
