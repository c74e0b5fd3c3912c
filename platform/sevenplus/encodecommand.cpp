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

// Reads the bytes of a part into one buffer, from where the last part ended unless a part
// was left out.
void ReadPartBytes(dos::DosFile& file, const SetEncoding& encoding, int part, std::size_t& position,
                   std::string& bytes) {
  std::size_t offset = PartOffset(encoding, part);
  if (offset != position) dos::Check(dos::Seek(file, offset));
  bytes.resize(PartSize(encoding, part));
  std::size_t got = 0;
  dos::Check(dos::ReadBlock(file, bytes.data(), bytes.size(), got));
  // A file that shrank while it was read would give parts of bytes it never held.
  if (got != bytes.size()) dos::FatalIoError(dos::kHandleEof);
  position = offset + got;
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
  dos::DosFile input;
  dos::Check(dos::OpenFile(run.directory + original.name, dos::OpenMode::Read, input));
  std::uint64_t size = 0;
  dos::Check(dos::FileSize(input, size));
  SetEncoding encoding;
  switch (PlanEncoding(size, original.name, original.time, options, encoding)) {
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
  // Each part is made and written before the next is read, so that memory holds one part.
  std::string bytes, text, first, last;
  std::size_t position = 0;
  for (int part = 1; part <= encoding.plan.partCount; ++part) {
    if (!PartInRange(options.range, part)) continue;
    ReadPartBytes(input, encoding, part, position, bytes);
    MakePartText(encoding, part, bytes, text);
    last = PartFileName(encoding, part);
    WriteFileOrStop(last, text, 0);
    if (first.empty()) first = last;
  }
  dos::CloseFile(input);
  dos::WriteOutLine(first == last ? "Encoded " + first + "." : "Encoded " + first + " to " + last + ".");
  return kExitOk;
}

}  // namespace sevenplus
