#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sevenplus/partplan.h"
#include "platform/sevenplus/partrange.h"

// Encoding a file into its part files.

namespace sevenplus {

// A file the program writes: its name (upper case) and its whole text.
struct OutputFile {
  std::string name;
  std::string text;
};

struct EncodeOptions {
  int linesPerPart = kDefaultLinesPerPart;  // nominal, at least 1
  PartRange range;
};

enum class EncodeProblem { none, emptyFile, tooManyParts, noName, nothingInRange };

// fileName is the original's name without directory; stamp its DOS date and time.
EncodeProblem EncodeFile(std::string_view data, std::string_view fileName, std::uint32_t stamp,
                         const EncodeOptions& options, std::vector<OutputFile>& parts);

// The code line that the encoder writes for part-local line `line` of `part`.
std::string CodeLineOfPart(std::string_view data, const PartPlan& plan, int part, int line);

}  // namespace sevenplus
