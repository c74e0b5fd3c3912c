/*
 * Composes the opening lines of import messages and moves finished messages into the host import
 * file under one hold, run.importFile. AppendToImportFile takes the hold and writes under it, and
 * CommitMessages ends it, which makes the appends final. The size and text readers let a caller
 * note the size before some work and fetch afterwards what was added.
 */
#include "manager/message.h"

#include <string>

#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace manager {

std::string MessageStart(std::string_view header, std::string_view title) {
  std::string message;
  common::AddMessageLine(message, "#");
  common::AddMessageLine(message, header);
  common::AddMessageLine(message, title);
  return message;
}

std::string ErrorFileRequestLine(const RunState& run, const ManagerConfig& config) {
  return run.release->errorFileRequest + config.call + " @ " + config.homeBbs;
}

void AppendToImportFile(const RunState& run, std::string_view message) {
  common::HoldImportFile(run.importPath, run.importFile);
  common::AppendToHeldImportFile(run.importFile, message);
}

void CommitMessages(const RunState& run) { common::ReleaseImportFile(run.importFile); }

uint64_t ImportFileSize(const RunState& run) {
  // Only the station's KAMBU, which holds the station, appends to it; a missing one is empty.
  dos::DosFile file;
  int error = dos::OpenFile(run.importPath, dos::OpenMode::Read, file);
  // Only a missing file counts as empty; any other open error goes to Check.
  if (error == dos::kFileNotFound) return 0;
  dos::Check(error);
  uint64_t size = 0;
  dos::Check(dos::FileSize(file, size));
  return size;
}

uint64_t CommittedImportSize(const RunState& run) {
  common::HoldImportFile(run.importPath, run.importFile);
  uint64_t size = 0;
  dos::Check(dos::FileSize(run.importFile.shared.file, size));
  return size;
}

std::string ImportTextSince(const RunState& run, uint64_t size) {
  // Held, so that what a killed run left uncommitted is cut off first.
  common::HoldImportFile(run.importPath, run.importFile);
  std::string text;
  dos::Check(dos::ReadWholeFile(run.importPath, text));
  // With an earlier size of 100 and a file of 150 now, the last 50 characters are returned. The
  // comparison also keeps substr from throwing when the file has shrunk.
  return text.size() >= size ? text.substr(static_cast<size_t>(size)) : std::string();
}

}  // namespace manager
