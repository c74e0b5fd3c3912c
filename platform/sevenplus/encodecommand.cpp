#include "platform/sevenplus/encodecommand.h"

#include <string>
#include <vector>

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

// The parts are made in batches of about kBatchBytes of the file: while the other processors
// make and write one batch's texts, this thread reads the one after.
constexpr std::size_t kBatchBytes = 512 * 1024;

struct PartBatch {
  std::vector<int> parts;
  std::string bytes;                // the parts' bytes of the file, one after the other
  std::vector<std::size_t> starts;  // where each part's bytes begin, and their end
  std::vector<std::string> texts;   // kept for the next batch in this place
};

struct BatchEncoding {
  const SetEncoding* encoding = nullptr;
  const PartRange* range = nullptr;
  dos::DosFile* input = nullptr;
  int nextPart = 1;
  std::size_t position = 0;  // in the file
  std::string first, last;   // names of the first and last part written
  dos::FileBatch written;    // parts written, flushed and put into place together
};

// Appends `size` bytes of the file from offset on, seeking unless the last read ended there.
void ReadSpan(BatchEncoding& batching, std::size_t offset, std::size_t size, std::string& bytes) {
  if (offset != batching.position) dos::Check(dos::Seek(*batching.input, offset));
  std::size_t at = bytes.size();
  std::size_t got = 0;
  dos::DosError error = dos::kOk;
  // Read straight into the room, which is never zeroed first.
  bytes.resize_and_overwrite(at + size, [&](char* data, std::size_t) {
    error = dos::ReadBlock(*batching.input, data + at, size, got);
    return at + got;
  });
  dos::Check(error);
  // A file that shrank while it was read would give parts of bytes it never held.
  if (got != size) dos::FatalIoError(dos::kHandleEof, batching.input->path);
  batching.position = offset + got;
}

// The next parts in the range, about kBatchBytes of the file; parts that follow one another in
// the file are read with one read, into room made once.
void ReadBatch(BatchEncoding& batching, PartBatch& batch) {
  const SetEncoding& encoding = *batching.encoding;
  batch.parts.clear();
  batch.bytes.clear();
  batch.starts.assign(1, 0);
  for (; batching.nextPart <= encoding.plan.partCount && batch.starts.back() < kBatchBytes; ++batching.nextPart) {
    if (!PartInRange(*batching.range, batching.nextPart)) continue;
    batch.parts.push_back(batching.nextPart);
    batch.starts.push_back(batch.starts.back() + PartSize(encoding, batching.nextPart));
  }
  batch.bytes.reserve(batch.starts.back());
  for (std::size_t i = 0; i < batch.parts.size();) {
    std::size_t end = i + 1;
    while (end < batch.parts.size() && batch.parts[end] == batch.parts[end - 1] + 1) ++end;
    ReadSpan(batching, PartOffset(encoding, batch.parts[i]), batch.starts[end] - batch.starts[i], batch.bytes);
    i = end;
  }
  if (batch.texts.size() < batch.parts.size()) batch.texts.resize(batch.parts.size());
}

std::string_view MakeText(const BatchEncoding& batching, PartBatch& batch, std::size_t i) {
  std::string_view bytes(batch.bytes.data() + batch.starts[i], batch.starts[i + 1] - batch.starts[i]);
  MakePartText(*batching.encoding, batch.parts[i], bytes, batch.texts[i]);
  return batch.texts[i];
}

std::vector<std::string> PartNames(BatchEncoding& batching, const PartBatch& batch) {
  std::vector<std::string> names;
  for (int part : batch.parts) names.push_back(PartFileName(*batching.encoding, part));
  if (batching.first.empty()) batching.first = names.front();
  batching.last = names.back();
  return names;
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
  switch (PlanEncoding(size, NamesForFoundFile(original.name, original.hostName), original.time, options, encoding)) {
    case EncodeProblem::emptyFile: return Refuse(run.name + " is empty; nothing written.", kExitEmptyFile);
    case EncodeProblem::tooManyParts: return Refuse(tooManyParts, kExitTooManyParts);
    case EncodeProblem::noName: return Refuse(run.name + " gives no 8.3 name to encode under.", kExitBadCommand);
    case EncodeProblem::nothingInRange:
      return Refuse("The set has no part in the range " + run.rangeText + "; nothing written.", kExitBadCommand);
    case EncodeProblem::none: break;
  }
  BatchEncoding batching;
  batching.encoding = &encoding;
  batching.range = &options.range;
  batching.input = &input;
  PartBatch batches[2];  // one made while the other is filled
  int making = 0;
  auto runner = size < dos::kThreadedWorkBytes ? base::RunInOrder : dos::RunTasks;
  ReadBatch(batching, batches[making]);
  while (!batches[making].parts.empty()) {
    PartBatch& made = batches[making];
    PartBatch& next = batches[1 - making];
    auto make = [&](int i) { return MakeText(batching, made, static_cast<std::size_t>(i)); };
    AddFilesMadeOrStop(batching.written, PartNames(batching, made), make, runner, [&] { ReadBatch(batching, next); });
    making = 1 - making;
  }
  PlaceFilesOrStop(batching.written);
  dos::WriteOutLine(batching.first == batching.last ? "Encoded " + batching.first + "."
                                                    : "Encoded " + batching.first + " to " + batching.last + ".");
  return kExitOk;
}

}  // namespace sevenplus
