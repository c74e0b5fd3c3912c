#include "platform/dos/failed_path.h"

#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

bool HasDrive(std::string_view dosPath) {
  return dosPath.size() >= 2 && dosPath[1] == ':' && DriveIndex(dosPath[0]) >= 0;
}

}  // namespace

std::string FullPathText(std::string_view dosPath) {
  ResolvedPath path;
  if (ResolvePath(dosPath, path) == kOk) return DosText(path);
  int drive = HasDrive(dosPath) ? DriveIndex(dosPath[0]) : CurrentDrive();
  std::string_view rest = HasDrive(dosPath) ? dosPath.substr(2) : dosPath;
  std::string text = std::string(1, static_cast<char>('A' + drive)) + ":";
  bool fromRoot = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  if (!fromRoot) text = DriveMapped(drive) ? JoinPath(GetCurrentDir(drive), "") : text + "\\";
  for (char c : rest) text += c == '/' ? '\\' : c;
  return text;
}

DosError FailedOn(DosError error, std::string_view dosPath) {
  if (error == kOk) return error;
  std::string what = FullPathText(dosPath);
  int drive = HasDrive(dosPath) ? DriveIndex(dosPath[0]) : CurrentDrive();
  std::string missing = MissingDriveFolder(drive);
  if (error == kInvalidDrive && !missing.empty()) what += " (" + missing + ")";
  NoteFailure(error, what);
  return error;
}

}  // namespace dos
