#include "platform/sevenplus/encodecommand.h"

#include "platform/dos/dos.h"
#include "platform/sevenplus/encoder.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/setfiles.h"

namespace sevenplus {

namespace {

bool ReadOptions(const SevenPlusRun& run, EncodeOptions& options) {
  if (run.sizeGiven) {
    std::uint32_t size = 0;
    options.linesPerPart = ReadDecimal(run.sizeText, 0xFFFFFFFF, size) ? LinesPerPartForSize(size) : 0;
    if (options.linesPerPart == 0) {
      dos::WriteOutLine("-sb " + run.sizeText + " is no usable part size (at least 284 bytes).");
      return false;
    }
  }
  if (run.rangeGiven && !ReadPartRange(run.rangeText, options.range)) {
    dos::WriteOutLine("-r " + run.rangeText + " is no part range (such as 3, 2-4 or 1,3).");
    return false;
  }
  return true;
}

}  // namespace

int EncodeCommand(const SevenPlusRun& run) {
  const std::string tooManyParts = run.name + " would need more than 255 parts; nothing written.";
  EncodeOptions options;
  if (!ReadOptions(run, options)) return kExitBadCommand;
  dos::SearchRec original;
  if (dos::FindFirst(run.name, 0, original) != dos::kOk) {
    return Refuse("File " + run.name + " not found.", kExitNotFound);
  }
  // Refused before reading, so a huge file is never loaded.
  PartPlan plan;
  if (PlanParts(original.size, options.linesPerPart, plan) == PlanProblem::tooManyParts) {
    return Refuse(tooManyParts, kExitTooManyParts);
  }
  std::string data = ReadFileOrStop(run.directory + original.name);
  std::vector<OutputFile> parts;
  switch (EncodeFile(data, original.name, original.time, options, parts)) {
    case EncodeProblem::emptyFile:
      return Refuse(run.name + " is empty; nothing written.", kExitEmptyFile);
    case EncodeProblem::tooManyParts:
      return Refuse(tooManyParts, kExitTooManyParts);
    case EncodeProblem::noName:
      return Refuse(run.name + " gives no 8.3 name to encode under.", kExitBadCommand);
    case EncodeProblem::nothingInRange:
      return Refuse("The set has no part in the range " + run.rangeText + "; nothing written.",
                    kExitBadCommand);
    case EncodeProblem::none:
      break;
  }
  for (const OutputFile& part : parts) WriteFileOrStop(part.name, part.text, 0);
  dos::WriteOutLine(parts.size() == 1 ? "Encoded " + parts.front().name + "."
                                      : "Encoded " + parts.front().name + " to " + parts.back().name + ".");
  return kExitOk;
}

}  // namespace sevenplus
