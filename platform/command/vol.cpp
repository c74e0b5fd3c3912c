// VOL: the volume label of a drive. Host drives have none.
#include "platform/command/arguments.h"
#include "platform/command/drivename.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/command/volume.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"

namespace command {

std::string VolumeLine(int drive) {
  // Drives count from 0, so 2 gives C. The cast is needed because 'A' + drive is an int, which
  // cannot be appended to a string with +.
  return std::string(" Volume in drive ") + static_cast<char>('A' + drive) + " has no label";
}

int Volume(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "", 1)) return kExitFailed;
  int drive = dos::CurrentDrive();
  // DriveOfWord is called only when a word was given; without one the current drive stands.
  if (!arguments.words.empty() && DriveOfWord(arguments.words[0], drive) != dos::kOk) {
    ShowError(kInvalidDrive);
    return kExitFailed;
  }
  OutLine("");
  OutLine(VolumeLine(drive));
  return kExitOk;
}

}  // namespace command
