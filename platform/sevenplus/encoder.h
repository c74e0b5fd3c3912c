#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sevenplus/names.h"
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

// What every part of a set is made from besides its own bytes of the file.
struct SetEncoding {
  SetNames names;
  PartPlan plan;
  std::uint32_t stamp = 0;  // the original's DOS date and time
};

// Checks the file's names and size against the options and plans its parts.
EncodeProblem PlanEncoding(std::uint64_t size, const SetNames& names, std::uint32_t stamp, const EncodeOptions& options,
                           SetEncoding& encoding);

std::string PartFileName(const SetEncoding& encoding, int part);

// Where the bytes of a part lie in the file.
std::size_t PartOffset(const SetEncoding& encoding, int part);
std::size_t PartSize(const SetEncoding& encoding, int part);

// The whole text of a part, made from the part's own bytes of the file; the text's old
// content is replaced (so that one buffer serves every part).
void MakePartText(const SetEncoding& encoding, int part, std::string_view partBytes, std::string& text);

// The code line that the encoder writes for part-local line `line` of `part`.
std::string CodeLineOfPart(std::string_view data, const PartPlan& plan, int part, int line);

}  // namespace sevenplus
