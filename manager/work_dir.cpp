#include "manager/work_dir.h"

#include "base/text.h"
#include "platform/dos/path.h"

namespace manager {

namespace {

bool EndsInSeparator(const std::string& path) { return !path.empty() && (path.back() == '\\' || path.back() == '/'); }

// "C:" alone names the current directory of C:; made full, it takes its "\" like the others.
bool NamesADirectory(const std::string& path) { return EndsInSeparator(path) || (!path.empty() && path.back() == ':'); }

bool IsFull(const std::string& path) {
  return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

}  // namespace

std::string FullWorkDir(const std::string& workDir) {
  if (IsFull(workDir)) return workDir;
  std::string full = base::UpperCase(dos::FullPath(workDir));
  if (NamesADirectory(workDir) && !EndsInSeparator(full)) full += "\\";
  return full;
}

}  // namespace manager
