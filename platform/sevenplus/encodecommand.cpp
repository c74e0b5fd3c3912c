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

// The parts are made in batches of about kBatchBytes of the file: each part is read, made and
// written by a task of its own, on the processors' threads.
constexpr std::size_t kBatchBytes = 512 * 1024;

struct PartBatch {
  std::vector<int> parts;
  std::string bytes;                    // room for the parts' bytes of the file, one after the other
  std::vector<std::size_t> starts;      // where each part's bytes begin, and their end
  std::vector<std::string> texts;       // kept for the next batch in this place
  std::vector<dos::DosError> readings;  // of each part's bytes
};

struct BatchEncoding {
  const SetEncoding* encoding = nullptr;
  const PartRange* range = nullptr;
  const dos::DosFile* input = nullptr;
  int nextPart = 1;
  std::string first, last;  // names of the first and last part written
  dos::FileBatch written;   // parts written, flushed and put into place together
};

// The next parts in the range, about kBatchBytes of the file, with room made once for their
// bytes (never zeroed: each task reads its own into it).
void PlanBatch(BatchEncoding& batching, PartBatch& batch) {
  const SetEncoding& encoding = *batching.encoding;
  batch.parts.clear();
  batch.starts.assign(1, 0);
  for (; batching.nextPart <= encoding.plan.partCount && batch.starts.back() < kBatchBytes; ++batching.nextPart) {
    if (!PartInRange(*batching.range, batching.nextPart)) continue;
    batch.parts.push_back(batching.nextPart);
    batch.starts.push_back(batch.starts.back() + PartSize(encoding, batching.nextPart));
  }
  batch.bytes.resize_and_overwrite(batch.starts.back(), [](char*, std::size_t size) { return size; });
  if (batch.texts.size() < batch.parts.size()) batch.texts.resize(batch.parts.size());
  batch.readings.assign(batch.parts.size(), dos::kOk);
}

// A task: the bytes of part i read from the file and its text made of them.
std::string_view MakeText(const BatchEncoding& batching, PartBatch& batch, std::size_t i) {
  std::size_t size = batch.starts[i + 1] - batch.starts[i];
  std::size_t got = 0;
  char* room = batch.bytes.data() + batch.starts[i];
  dos::DosError error = dos::ReadAt(*batching.input, PartOffset(*batching.encoding, batch.parts[i]), room, size, got);
  // A file that shrank while it was read would give parts of bytes it never held.
  batch.readings[i] = error != dos::kOk ? error : got != size ? dos::kHandleEof : dos::kOk;
  if (batch.readings[i] != dos::kOk) return {};
  MakePartText(*batching.encoding, batch.parts[i], std::string_view(room, size), batch.texts[i]);
  return batch.texts[i];
}

// A part whose bytes could not be read ends the program.
void StopIfUnread(const BatchEncoding& batching, const PartBatch& batch) {
  for (dos::DosError reading : batch.readings) {
    if (reading != dos::kOk) dos::FatalIoError(reading, batching.input->path);
  }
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
  PartBatch batch;
  auto runner = size < dos::kThreadedWorkBytes ? base::RunInOrder : dos::RunTasks;
  for (PlanBatch(batching, batch); !batch.parts.empty(); PlanBatch(batching, batch)) {
    auto make = [&](int i) { return MakeText(batching, batch, static_cast<std::size_t>(i)); };
    AddFilesMadeOrStop(batching.written, PartNames(batching, batch), make, runner, {});
    StopIfUnread(batching, batch);
  }
  PlaceFilesOrStop(batching.written);
  dos::WriteOutLine(batching.first == batching.last ? "Encoded " + batching.first + "."
                                                    : "Encoded " + batching.first + " to " + batching.last + ".");
  return kExitOk;
}

}  // namespace sevenplus
