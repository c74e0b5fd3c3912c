// CD and CHDIR: show or change the current directory of a drive. The change is the shared one,
// seen by the program that started the command processor.
#include "platform/command/arguments.h"
#include "platform/command/drivename.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"

namespace command {

int ChangeDirectory(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "", 1)) return kExitFailed;
  if (arguments.words.empty()) {
    OutLine(dos::GetCurrentDir());
    return kExitOk;
  }
  const std::string& target = arguments.words[0];
  if (IsDriveWord(target)) {
    int drive = 0;
    if (DriveOfWord(target, drive) != dos::kOk) {
      ShowError(kInvalidDrive);
      return kExitFailed;
    }
    OutLine(dos::GetCurrentDir(drive));
    return kExitOk;
  }
  int error = dos::ChangeDir(target);
  if (error == dos::kOk) return kExitOk;
  ShowError(error == dos::kInvalidDrive ? kInvalidDrive : kInvalidDirectory);
  return kExitFailed;
}

}  // namespace command
