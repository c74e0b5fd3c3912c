/*
 * Builds message text from CR LF lines and appends it to the host import file. The append opens or
 * creates the file, finds where its text ends, cuts off what follows and writes the message there
 * in one block.
 */
#include "manager/import_file.h"

#include <cstdint>
#include <string>

#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr uint64_t kMarkSearchSize = 128;

// Where new lines go: at the first end-of-file mark of the last 128 bytes, else at the end.
uint64_t AppendPosition(dos::DosFile& file) {
  uint64_t size = 0;
  dos::Check(dos::FileSize(file, size));
  uint64_t tailStart = size > kMarkSearchSize ? size - kMarkSearchSize : 0;
  dos::Check(dos::Seek(file, tailStart));
  // The buffer starts as zeros, so bytes that a short read leaves unfilled cannot pass for the
  // mark.
  std::string tail(size - tailStart, '\0');
  size_t got = 0;
  dos::Check(dos::ReadBlock(file, tail.data(), tail.size(), got));
  size_t mark = tail.find(kEndOfFileMark);
  // With 1000 bytes the tail starts at 872; a mark at tail index 120 gives position 992.
  return mark == std::string::npos ? size : tailStart + mark;
}

}  // namespace

void AddLine(std::string& message, std::string_view line) {
  message += line;
  message += "\r\n";
}

std::string MessageStart(std::string_view header, std::string_view title) {
  std::string message;
  AddLine(message, "#");
  AddLine(message, header);
  AddLine(message, title);
  return message;
}

std::string ErrorFileRequestLine(const ManagerConfig& config) {
  return "Please Send ERR-Files to " + config.call + " @ " + config.homeBbs;
}

void AppendToImportFile(const RunState& run, std::string_view message) {
  dos::DosFile file;
  int error = dos::OpenFile(run.importPath, dos::OpenMode::ReadWrite, file);
  // Only a missing file is created; another open error goes to the check below.
  if (error == dos::kFileNotFound) error = dos::CreateFile(run.importPath, file);
  dos::Check(error);
  uint64_t size = 0;
  dos::Check(dos::FileSize(file, size));
  uint64_t position = AppendPosition(file);
  dos::Check(dos::Seek(file, position));
  // Without the cut, a message shorter than the old tail would leave the tail's last bytes behind
  // it.
  if (position < size) dos::Check(dos::Truncate(file));
  dos::Check(dos::WriteBlock(file, message.data(), message.size()));
  dos::Check(dos::CloseFile(file));
}
