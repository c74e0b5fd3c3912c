#include "common/import_file.h"

#include <cstdint>
#include <string>

#include "base/text.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/shared_file.h"

namespace common {

namespace {

constexpr uint64_t kMarkWindow = 128;

// Places the file at the end of its text: at the first end-of-file mark within its last 128
// bytes, which is cut off with everything after it, or else at its end.
int SeekEndOfText(dos::DosFile& file) {
  uint64_t size = 0;
  if (int error = dos::FileSize(file, size)) return error;
  uint64_t start = size > kMarkWindow ? size - kMarkWindow : 0;
  std::string tail(static_cast<size_t>(size - start), '\0');
  size_t got = 0;
  if (int error = dos::Seek(file, start)) return error;
  if (int error = dos::ReadBlock(file, tail.data(), tail.size(), got)) return error;
  size_t mark = tail.find(base::kEndOfFileMark);
  if (mark >= got) return dos::Seek(file, size);
  if (int error = dos::Seek(file, start + mark)) return error;
  return dos::Truncate(file);
}

}  // namespace

bool FitsImportMessage(std::string_view line) {
  return !base::StartsWith(base::UpperCase(line.substr(0, 3)), "/EX") &&
         line.find_first_of(std::string_view("\0\r\x1A", 3)) == std::string_view::npos;
}

bool HoldsControlCharacter(std::string_view text) {
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

void AddMessageLine(std::string& message, std::string_view line) {
  message += line;
  message += "\r\n";
}

void HoldImportFile(std::string_view dosPath, ImportFileHold& hold) {
  if (hold.held) return;
  dos::Check(dos::LockSharedFile(dosPath, true, hold.shared));
  hold.held = true;
}

void AppendToHeldImportFile(ImportFileHold& hold, std::string_view text) {
  dos::Check(SeekEndOfText(hold.shared.file));
  // A failed write (a full disk may take a part of the text) is cut off again, so that the
  // file still ends with its last whole message.
  dos::Check(dos::AppendShared(hold.shared, text));
}

void CommitImportFile(ImportFileHold& hold) {
  if (hold.held) dos::Check(dos::CommitShared(hold.shared));
}

void ReleaseImportFile(ImportFileHold& hold) {
  if (!hold.held) return;
  hold.held = false;
  dos::Check(dos::UnlockSharedFile(hold.shared));
}

void AppendToImportFile(std::string_view dosPath, std::string_view text) {
  ImportFileHold hold;
  HoldImportFile(dosPath, hold);
  AppendToHeldImportFile(hold, text);
  ReleaseImportFile(hold);
}

}  // namespace common
