#include "manager/message.h"

#include <string>

std::string MessageStart(std::string_view header, std::string_view title) {
  std::string message;
  AddMessageLine(message, "#");
  AddMessageLine(message, header);
  AddMessageLine(message, title);
  return message;
}

std::string ErrorFileRequestLine(const RunState& run, const ManagerConfig& config) {
  return run.release->errorFileRequest + config.call + " @ " + config.homeBbs;
}

void AppendToImportFile(const RunState& run, std::string_view message) {
  HoldImportFile(run.importPath, run.importFile);
  AppendToHeldImportFile(run.importFile, message);
}

void CommitMessages(const RunState& run) { ReleaseImportFile(run.importFile); }
