/*
 * Splits and joins host paths as plain text, and asks the host kernel about files and directories
 * for the DOS layer. The text helpers never touch the disk, so they neither resolve links nor
 * check that a path exists. Nothing is kept between calls: the folder cache in folder_names.cpp
 * builds its listings from the names gathered here.
 */
#include "platform/dos/hostpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/error.h"
#include "platform/dos/owned_fd.h"

namespace dos {

bool RealHostPath(const std::string& path, std::string& real) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return false;
  real = buffer;
  return true;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can always be opened
// as a directory.
std::string HostDirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

DosError SyncHostFolder(const std::string& hostDir) {
  OwnedFd folder(::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Open()) return ErrorFromHost(errno);
  // EINVAL and ENOTSUP count as success, since some file systems cannot sync a directory at all.
  return ::fsync(folder.fd) == 0 || errno == EINVAL || errno == ENOTSUP ? kOk : ErrorFromHost(errno);
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string HostFileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// An empty name leaves a trailing slash, which DosPathBelow uses as its prefix.
std::string JoinHost(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

namespace {

void FillEntry(const struct stat& info, HostEntry& entry) {
  entry.isDirectory = S_ISDIR(info.st_mode);
  entry.writable = (info.st_mode & S_IWUSR) != 0;
  entry.size = static_cast<uint64_t>(info.st_size);
  entry.modified = static_cast<int64_t>(info.st_mtime);
}

}  // namespace

bool StatHost(const std::string& path, HostEntry& entry) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  FillEntry(info, entry);
  return true;
}

bool ListHostDirectory(const std::string& dir, std::string& names, size_t& count) {
  names.clear();
  count = 0;
  DIR* handle = ::opendir(dir.c_str());
  if (handle == nullptr) return false;
  // readdir ends with null at the end and on a failure, which alone sets errno.
  errno = 0;
  while (struct dirent* entry = ::readdir(handle)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      // The + 1 copies the terminating NUL too, by which ListingOf finds where the next name
      // starts.
      names.append(entry->d_name, std::strlen(entry->d_name) + 1);
      ++count;
    }
    errno = 0;
  }
  // Saved first because closedir may change errno.
  int failure = errno;
  ::closedir(handle);
  errno = failure;
  return failure == 0;
}

}  // namespace dos

namespace dos {

// On a non-blocking descriptor, as ReceiveHandBack sets it, an empty pipe ends the loop with
// EAGAIN instead of waiting.
void ReadAvailable(int fd, std::string& text) {
  char buffer[4096];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool RelativeDirectory(const std::string& root, const std::string& hostDir, std::string& out) {
  if (hostDir == root) {
    out.clear();
    return true;
  }
  // The closing slash keeps "/a/bc" from passing as inside "/a/b".
  std::string prefix = root == "/" ? root : root + "/";
  if (hostDir.compare(0, prefix.size(), prefix) != 0) return false;
  out = hostDir.substr(prefix.size());
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return true;
}

bool LookHost(const std::string& path, HostEntry& entry, bool& isLink) {
  struct stat info;
  // Unlike StatHost, this describes a link itself, so a link to a directory has isDirectory false.
  if (::lstat(path.c_str(), &info) != 0) return false;
  FillEntry(info, entry);
  isLink = S_ISLNK(info.st_mode);
  return true;
}

}  // namespace dos
