#include "platform/dos/durable.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace dos {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string Hex(uint32_t value, int digits) {
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kHexDigits[value & 0xF];
  return text;
}

// "~" + the process number in seven hex digits + ".$" + a counter: no two programs, and no
// two files of one program, write under the same temporary name at once.
std::string TemporaryName(uint32_t counter) {
  return "~" + Hex(static_cast<uint32_t>(::getpid()) & 0xFFFFFFF, 7) + ".$" + Hex(counter & 0xFF, 2);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool AllHex(std::string_view text) {
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

}  // namespace

int SyncFile(DosFile& file) {
  // An empty write sends the lines that wait for the file and reports their failure.
  if (int error = WriteBlock(file, nullptr, 0)) return error;
  if (::fsync(file.handle) != 0) return FailedOn(ErrorFromHost(errno), file.path);
  return kOk;
}

int CloseFileDurably(DosFile& file) {
  int error = SyncFile(file);
  int closeError = CloseFile(file);
  return error != kOk ? error : closeError;
}

int SyncFolderOf(std::string_view dosPath) {
  ResolvedPath path;
  if (int error = ResolvePath(dosPath, path)) return FailedOn(error, dosPath);
  return FailedOn(SyncHostFolder(HostDirName(path.host)), dosPath);
}

int RenameFileDurably(std::string_view oldPath, std::string_view newPath) {
  ResolvedPath from;
  if (int error = ResolvePath(oldPath, from)) return FailedOn(error, oldPath);
  if (int error = RenameFile(oldPath, newPath)) return error;
  ResolvedPath to;
  if (int error = ResolvePath(newPath, to)) return FailedOn(error, newPath);
  std::string fromDir = HostDirName(from.host);
  std::string toDir = HostDirName(to.host);
  if (int error = SyncHostFolder(toDir)) return FailedOn(error, newPath);
  return fromDir == toDir ? kOk : FailedOn(SyncHostFolder(fromDir), oldPath);
}

int DeleteFileDurably(std::string_view dosPath) {
  ResolvedPath path;
  if (int error = ResolvePath(dosPath, path)) return FailedOn(error, dosPath);
  if (int error = DeleteFile(dosPath)) return error;
  return FailedOn(SyncHostFolder(HostDirName(path.host)), dosPath);
}

int CreateTemporaryBeside(std::string_view dosPath, std::string& temporary, DosFile& file) {
  static uint32_t counter = 0;
  std::string directory, name;
  SplitLastName(dosPath, directory, name);
  for (int tries = 0; tries < 256; ++tries) {
    temporary = JoinPath(directory, TemporaryName(counter++));
    if (!FileExists(temporary)) return CreateFile(temporary, file);
  }
  return kAccessDenied;
}

int PlaceTemporaryFile(DosFile& file, const std::string& temporary, std::string_view dosPath, uint32_t stamp) {
  int error = SyncFile(file);
  int closeError = CloseFile(file);
  if (error == kOk) error = closeError;
  if (error == kOk && stamp != 0) error = SetFileTime(temporary, stamp);
  if (error == kOk) error = FileExists(dosPath) ? ReplaceFile(temporary, dosPath) : RenameFile(temporary, dosPath);
  if (error != kOk) {
    DeleteFile(temporary);
    // The temporary name is the layer's own: the report names the file being written.
    return FailedOn(error, dosPath);
  }
  return SyncFolderOf(dosPath);
}

int WriteFileInPlace(std::string_view dosPath, std::string_view bytes, uint32_t stamp) {
  std::string temporary;
  DosFile file;
  if (int error = CreateTemporaryBeside(dosPath, temporary, file)) return FailedOn(error, dosPath);
  if (int error = WriteBlock(file, bytes.data(), bytes.size())) {
    CloseFile(file);
    DeleteFile(temporary);
    return FailedOn(error, dosPath);
  }
  return PlaceTemporaryFile(file, temporary, dosPath, stamp);
}

int RemoveStaleTemporaries(std::string_view directory) {
  SearchRec found;
  int result = FindFirst(JoinPath(directory, "~*.$*"), kArchive | kReadOnly | kHidden | kSystemFile, found);
  for (; result == kOk; result = FindNext(found)) {
    if (!IsTemporaryName(found.name)) continue;
    pid_t owner = static_cast<pid_t>(std::strtol(found.name.substr(1, 7).c_str(), nullptr, 16));
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    if (int error = DeleteFile(JoinPath(directory, found.name))) return error;
  }
  return result == kNoMoreFiles || result == kFileNotFound ? kOk : result;
}

bool IsTemporaryName(std::string_view name) {
  return name.size() == 12 && name[0] == '~' && AllHex(name.substr(1, 7)) && name.substr(8, 2) == ".$" &&
         AllHex(name.substr(10, 2));
}

}  // namespace dos
