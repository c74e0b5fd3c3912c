/*
 * Recognises a drive word by its length, its colon and a letter DriveIndex accepts; DriveOfWord
 * also demands a mapped drive, and otherwise leaves drive unset.
 */
#include "platform/command/drivename.h"

#include "platform/dos/drives.h"
#include "platform/dos/error.h"

namespace command {

bool IsDriveWord(std::string_view word) { return word.size() == 2 && word[1] == ':' && dos::DriveIndex(word[0]) >= 0; }

int DriveOfWord(std::string_view word, int& drive) {
  if (!IsDriveWord(word) || !dos::DriveMapped(dos::DriveIndex(word[0]))) return dos::kInvalidDrive;
  drive = dos::DriveIndex(word[0]);
  return dos::kOk;
}

}  // namespace command
