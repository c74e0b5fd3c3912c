#include "manager/run_record.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "common/decimal_text.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;  // 64-bit FNV-1a
constexpr uint64_t kHashPrime = 1099511628211ull;
constexpr size_t kHashChunk = 65536;
constexpr const char* kMadeMark = "*";  // between the files before and the files made: no file name

bool ReadRecord(const char* name, std::vector<std::string>& lines) {
  std::string bytes;
  int error = dos::ReadWholeFile(name, bytes);
  if (error == dos::kFileNotFound) return false;
  dos::Check(error);
  lines = TextLinesOf(bytes);
  return true;
}

void DeleteRecord(const char* name) {
  int error = dos::DeleteFileDurably(name);
  if (error != dos::kFileNotFound) dos::Check(error);
}

bool ReadNumber(const std::string& text, uint64_t& value) {
  long number = 0;
  if (!ReadDecimal(text, false, number) || number < 0) return false;
  value = static_cast<uint64_t>(number);
  return true;
}

std::string Hex(uint64_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// The hash carried on over the file's bytes from `from` up to `to`.
uint64_t HashOnward(const std::string& path, uint64_t hash, uint64_t from, uint64_t to) {
  dos::DosFile file;
  dos::Check(dos::OpenFile(path, dos::OpenMode::Read, file));
  dos::Check(dos::Seek(file, from));
  std::string chunk(kHashChunk, '\0');
  for (uint64_t left = to - from; left > 0;) {
    size_t got = 0;
    dos::Check(dos::ReadBlock(file, chunk.data(), static_cast<size_t>(std::min<uint64_t>(left, kHashChunk)), got));
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) hash = (hash ^ static_cast<unsigned char>(chunk[i])) * kHashPrime;
    left -= got;
  }
  dos::Check(dos::CloseFile(file));
  return hash;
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

uint64_t ResumeOffset(RunState& run, const std::string& path) {
  IncomingProgress& progress = run.progress;
  progress = IncomingProgress{path, 0, kHashStart};
  std::vector<std::string> lines;
  if (!ReadRecord(kProgressRecord, lines)) return 0;
  uint64_t offset = 0;
  if (lines.size() != 3 || lines[0] != path || !ReadNumber(lines[1], offset)) return 0;
  dos::DosFile file;
  uint64_t size = 0;
  dos::Check(dos::OpenFile(path, dos::OpenMode::Read, file));
  dos::Check(dos::FileSize(file, size));
  dos::Check(dos::CloseFile(file));
  if (size < offset) return 0;
  uint64_t hash = HashOnward(path, kHashStart, 0, offset);
  if (Hex(hash) != lines[2]) return 0;
  progress.offset = offset;
  progress.hash = hash;
  return offset;
}

void RecordProgress(RunState& run, dos::DosFile& incoming) {
  IncomingProgress& progress = run.progress;
  uint64_t offset = 0;
  dos::Check(dos::FilePosition(incoming, offset));
  progress.hash = HashOnward(progress.path, progress.hash, progress.offset, offset);
  progress.offset = offset;
  std::string text = progress.path + "\r\n" + std::to_string(offset) + "\r\n" + Hex(progress.hash) + "\r\n";
  dos::Check(dos::WriteFileInPlace(kProgressRecord, text, 0));
}

void ClearProgressRecord() { DeleteRecord(kProgressRecord); }
