#include "manager/run_record.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/text.h"
#include "common/decimal_text.h"
#include "manager/message.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace manager {

namespace {

constexpr size_t kHashChunk = 65536;
constexpr size_t kMostWaitingParts = 128;  // each holds a handle open
constexpr const char* kMadeMark = "*";     // between the files before and the files made: no file name

bool ReadRecord(const char* name, std::vector<std::string>& lines) {
  std::string bytes;
  int error = dos::ReadWholeFile(name, bytes);
  if (error == dos::kFileNotFound) return false;
  dos::Check(error);
  lines = base::TextLinesOf(bytes);
  return true;
}

void DeleteRecord(const char* name) {
  int error = dos::DeleteFileDurably(name);
  if (error != dos::kFileNotFound) dos::Check(error);
}

bool ReadNumber(const std::string& text, uint64_t& value) {
  long number = 0;
  if (!common::ReadDecimal(text, false, number) || number < 0) return false;
  value = static_cast<uint64_t>(number);
  return true;
}

// A slot of the progress record: "KAMBUPOS", the sequence number of its write, the offset, the
// hash of the incoming file's bytes up to it, the hash of its path; for an answer not yet
// committed the import file's size before its messages plus 1 (else 0) and the offset and
// hash before the answer's message; and the hash of these eight, each 8 bytes, lowest byte
// first. The two slots lie in different sectors of the disk.
constexpr char kSlotMark[] = "KAMBUPOS";
constexpr size_t kSlotFields = 9;
constexpr size_t kSlotSize = 8 * kSlotFields;
constexpr uint64_t kSlotDistance = 512;

struct ProgressSlot {
  uint64_t sequence = 0;
  uint64_t offset = 0;
  uint64_t hash = 0;
  uint64_t pathHash = 0;
  uint64_t pendingImport = 0;
  uint64_t offsetBefore = 0;
  uint64_t hashBefore = 0;
};

uint64_t PathHash(const std::string& path) { return base::WordHashOf(path.data(), path.size()); }

void PutNumber(unsigned char* at, uint64_t value) {
  for (int i = 0; i < 8; ++i, value >>= 8) at[i] = static_cast<unsigned char>(value & 0xFF);
}

uint64_t TakeNumber(const unsigned char* at) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

void WriteSlot(dos::DosFile& record, const ProgressSlot& slot) {
  unsigned char bytes[kSlotSize];
  std::memcpy(bytes, kSlotMark, 8);
  PutNumber(bytes + 8, slot.sequence);
  PutNumber(bytes + 16, slot.offset);
  PutNumber(bytes + 24, slot.hash);
  PutNumber(bytes + 32, slot.pathHash);
  PutNumber(bytes + 40, slot.pendingImport);
  PutNumber(bytes + 48, slot.offsetBefore);
  PutNumber(bytes + 56, slot.hashBefore);
  PutNumber(bytes + kSlotSize - 8, base::WordHashOf(bytes, kSlotSize - 8));
  dos::Check(dos::Seek(record, (slot.sequence % 2) * kSlotDistance));
  dos::Check(dos::WriteBlock(record, bytes, kSlotSize));
}

// False for a slot never written, or one whose write was cut short.
bool ReadSlot(dos::DosFile& record, int index, ProgressSlot& slot) {
  unsigned char bytes[kSlotSize];
  size_t got = 0;
  dos::Check(dos::Seek(record, static_cast<uint64_t>(index) * kSlotDistance));
  dos::Check(dos::ReadBlock(record, bytes, kSlotSize, got));
  if (got != kSlotSize || std::memcmp(bytes, kSlotMark, 8) != 0) return false;
  if (TakeNumber(bytes + kSlotSize - 8) != base::WordHashOf(bytes, kSlotSize - 8)) return false;
  slot = ProgressSlot{TakeNumber(bytes + 8),  TakeNumber(bytes + 16), TakeNumber(bytes + 24), TakeNumber(bytes + 32),
                      TakeNumber(bytes + 40), TakeNumber(bytes + 48), TakeNumber(bytes + 56)};
  return true;
}

// The record left by a run cut short, kept open: false without one, or when neither slot reads.
bool ReadProgressRecord(dos::DosFile& record, ProgressSlot& latest) {
  int error = dos::OpenFile(kProgressRecord, dos::OpenMode::ReadWrite, record);
  if (error == dos::kFileNotFound) return false;
  dos::Check(error);
  bool found = false;
  for (int index = 0; index < 2; ++index) {
    ProgressSlot slot;
    if (!ReadSlot(record, index, slot) || (found && slot.sequence < latest.sequence)) continue;
    latest = slot;
    found = true;
  }
  return found;
}

// Reads the incoming file from its start up to offset, so that progress.hash follows it:
// whether its bytes there give the hash.
bool SameBytesUpTo(IncomingProgress& progress, dos::DosFile& incoming, uint64_t offset, uint64_t hash) {
  uint64_t size = 0;
  dos::Check(dos::FileSize(incoming, size));
  if (size < offset) return false;
  dos::Check(dos::Seek(incoming, 0));
  dos::TrackBytesRead(incoming, &progress.hash);
  std::string chunk(kHashChunk, '\0');
  for (uint64_t left = offset; left > 0;) {
    size_t got = 0;
    dos::Check(dos::ReadBlock(incoming, chunk.data(), static_cast<size_t>(std::min<uint64_t>(left, kHashChunk)), got));
    if (got == 0) return false;
    left -= got;
  }
  return base::WordHashValue(progress.hash) == hash;
}

}  // namespace

void RecordDecode(const RunState& run, const DecodeInHand& decode) {
  std::string text;
  for (const std::string& field : {decode.name, std::to_string(run.partCount), run.destination, run.titlePrefix,
                                   std::string(run.toAuto7p ? "1" : "0"), std::to_string(decode.importSize)}) {
    text += field + "\r\n";
  }
  for (const std::string& file : decode.before) text += file + "\r\n";
  text += std::string(kMadeMark) + "\r\n";
  for (const std::string& file : decode.made) text += file + "\r\n";
  dos::Check(dos::WriteFileInPlace(kDecodeRecord, text, 0));
}

bool ReadDecodeRecord(RunState& run, DecodeInHand& decode) {
  std::vector<std::string> lines;
  if (!ReadRecord(kDecodeRecord, lines)) return false;
  uint64_t count = 0;
  // A record that does not read (a foreign file of the name) names no decode.
  if (lines.size() < 6 || !ReadNumber(lines[1], count) || !ReadNumber(lines[5], decode.importSize)) {
    ClearDecodeRecord();
    return false;
  }
  decode.name = lines[0];
  run.partCount = static_cast<int>(count);
  run.destination = lines[2];
  run.titlePrefix = lines[3];
  run.toAuto7p = lines[4] == "1";
  auto mark = std::find(lines.begin() + 6, lines.end(), kMadeMark);
  decode.before.assign(lines.begin() + 6, mark);
  if (mark != lines.end()) decode.made.assign(mark + 1, lines.end());
  return true;
}

void ClearDecodeRecord() { DeleteRecord(kDecodeRecord); }

void ResumeIncoming(RunState& run, const std::string& path, dos::DosFile& incoming) {
  IncomingProgress& progress = run.progress;
  if (progress.record.handle >= 0) dos::Check(dos::CloseFile(progress.record));
  progress = IncomingProgress{};
  progress.path = path;
  ProgressSlot slot;
  if (ReadProgressRecord(progress.record, slot)) {
    progress.sequence = slot.sequence;
    // An answer whose messages the import file does not hold (it is no longer than before
    // them) was cut off by its rollback: its message is read again.
    if (slot.pendingImport != 0 && CommittedImportSize(run) < slot.pendingImport) {
      slot.offset = slot.offsetBefore;
      slot.hash = slot.hashBefore;
    }
    if (slot.pathHash == PathHash(path) && SameBytesUpTo(progress, incoming, slot.offset, slot.hash)) {
      progress.offset = slot.offset;
      progress.recordedHash = slot.hash;
      return;
    }
  }
  progress.hash = base::WordHash{};
  progress.offset = 0;
  progress.recordedHash = base::WordHashValue(progress.hash);
  dos::Check(dos::Seek(incoming, 0));
  dos::TrackBytesRead(incoming, &progress.hash);
}

namespace {

void WriteSlotAt(IncomingProgress& progress, uint64_t offset, uint64_t hash, uint64_t pendingImport) {
  if (progress.record.handle < 0) dos::Check(dos::CreateFile(kProgressRecord, progress.record));
  ++progress.sequence;
  WriteSlot(progress.record, {progress.sequence, offset, hash, PathHash(progress.path), pendingImport, progress.offset,
                              progress.recordedHash});
  if (pendingImport != 0) return;
  progress.offset = offset;
  progress.recordedHash = hash;
}

void WriteProgress(RunState& run, dos::DosFile& incoming, uint64_t pendingImport) {
  IncomingProgress& progress = run.progress;
  dos::HashBytesRead(incoming);
  uint64_t offset = 0;
  dos::Check(dos::FilePosition(incoming, offset));
  uint64_t hash = base::WordHashValue(progress.hash);
  if (!progress.savedParts.files.empty() && pendingImport == 0) {
    progress.recordDue = true;
    progress.dueOffset = offset;
    progress.dueHash = hash;
    return;
  }
  SavedPartsToDisk(run);
  WriteSlotAt(progress, offset, hash, pendingImport);
}

}  // namespace

void RecordProgress(RunState& run, dos::DosFile& incoming) { WriteProgress(run, incoming, 0); }

void RecordPendingProgress(RunState& run, dos::DosFile& incoming, uint64_t importBefore) {
  WriteProgress(run, incoming, importBefore + 1);
  FlushProgressRecord(run);
}

void FlushProgressRecord(RunState& run) {
  SavedPartsToDisk(run);
  if (run.progress.record.handle >= 0) dos::Check(dos::SyncFile(run.progress.record));
}

void SavePartLater(RunState& run, const std::string& block, const std::string& name) {
  // The batch holds a handle for each part: parts of sets that do not complete go to the disk
  // a batch at a time.
  if (run.progress.savedParts.files.size() >= kMostWaitingParts) SavedPartsToDisk(run);
  dos::Check(dos::AddWrittenFileToBatch(run.progress.savedParts, block, name));
}

namespace {

// DOS drops the dots that end a name: "X.P01." is X.P01.
std::string_view WithoutEndingDots(std::string_view name) { return name.substr(0, name.find_last_not_of('.') + 1); }

}  // namespace

std::string WaitingPart(const RunState& run, const std::string& name) {
  for (const dos::BatchFile& part : run.progress.savedParts.files) {
    if (dos::SameNameIgnoringCase(WithoutEndingDots(part.dosPath), WithoutEndingDots(name))) return part.temporary;
  }
  return "";
}

void SavedPartsToDisk(RunState& run) {
  IncomingProgress& progress = run.progress;
  if (progress.savedParts.files.empty()) return;
  dos::Check(dos::PlaceFiles(progress.savedParts));
  if (!progress.recordDue) return;
  progress.recordDue = false;
  WriteSlotAt(progress, progress.dueOffset, progress.dueHash, 0);
}

void ClearProgressRecord(RunState& run) {
  SavedPartsToDisk(run);
  if (run.progress.record.handle >= 0) dos::Check(dos::CloseFile(run.progress.record));
  run.progress = IncomingProgress{};
  DeleteRecord(kProgressRecord);
}

}  // namespace manager
