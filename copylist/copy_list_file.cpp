#include "copylist/copy_list_file.h"

#include "base/text.h"
#include "common/import_file.h"
#include "common/text_file_line.h"
#include "copylist/recipient_text.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace copylist {

bool AddCopyListItems(const std::string& fileName, std::string& recipientText) {
  dos::DosFile file;
  int error = dos::OpenFile(fileName, dos::OpenMode::Read, file);
  // Only a file that is not there makes the word a callsign; one that cannot be read (a
  // directory of the name, a disk error) would send the mail to the wrong place.
  if (error == dos::kFileNotFound || error == dos::kPathNotFound) return false;
  dos::Check(error);
  std::string item;
  while (common::ReadTextLineToMark(file, item, base::kMaxText)) {
    // An item with a NUL or a CR in it would cut the header or trailer line it goes into.
    if (!item.empty() && !base::StartsWith(item, "#") && common::FitsImportMessage(item))
      AddRecipientItem(recipientText, item);
  }
  return true;
}

}  // namespace copylist
