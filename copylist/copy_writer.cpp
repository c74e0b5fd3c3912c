/*
 * Builds each copy as a complete message in memory, then appends it to the import file in a single
 * call. The hold on that file is taken by the first copy and kept; committing and releasing it are
 * left to the caller.
 */
#include "copylist/copy_writer.h"

#include "common/import_file.h"
#include "platform/dos/drives.h"

namespace copylist {

std::string CopyMessage(const std::string& destination, const std::string& sender, const LineStore& store,
                        const std::vector<std::string>& trailer) {
  std::string message;
  common::AddMessageLine(message, "SP " + destination + " < " + sender);
  // A new cursor for each message starts at the first line, so one store serves every copy.
  LineCursor cursor;
  std::string line;
  while (NextLine(store, cursor, line)) common::AddMessageLine(message, line);
  common::AddMessageLine(message, "CC:");
  for (const std::string& trailerLine : trailer) common::AddMessageLine(message, trailerLine);
  common::AddMessageLine(message, "/EX");
  return message;
}

std::string ImportFilePath() {
  std::string directory = dos::GetCurrentDir();
  // A root directory such as "C:\" already ends in the separator.
  if (!directory.ends_with("\\")) directory += "\\";
  return directory + "BRVCC.IN";
}

void WriteCopy(common::ImportFileHold& importFile, const std::string& destination, const std::string& sender,
               const std::vector<std::string>& trailer, const LineStore& store) {
  common::HoldImportFile(ImportFilePath(), importFile);
  common::AppendToHeldImportFile(importFile, CopyMessage(destination, sender, store, trailer));
}

}  // namespace copylist
