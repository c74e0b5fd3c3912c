/*
 * Tests existence by opening: a file that cannot be opened for reading counts as missing.
 */
#include "manager/file_exists.h"

#include "platform/dos/error.h"
#include "platform/dos/file.h"

bool FileExists(const std::string& path) {
  dos::DosFile file;
  if (dos::OpenFile(path, dos::OpenMode::Read, file) != dos::kOk) return false;
  dos::Check(dos::CloseFile(file));
  return true;
}
