#include "platform/dos/private_folder.h"
#include "platform/dos/owned_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos/error.h"
#include "platform/dos/known_dirs.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

constexpr const char* kOwnFolderOptions = "size=1m";

bool WriteText(const char* path, const std::string& text) {
  OwnedFd file(::open(path, O_WRONLY | O_CLOEXEC));
  return file.Open() && ::write(file.fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// A mount namespace of this process's own; a user namespace too (the caller as itself in it)
// when the caller may not mount. inUserNamespace tells which.
DosError OwnMountNamespace(bool& inUserNamespace) {
  inUserNamespace = false;
  if (::unshare(CLONE_NEWNS) != 0) {
    if (errno != EPERM) return ErrorFromHost(errno);
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return ErrorFromHost(errno);
    inUserNamespace = true;
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return ErrorFromHost(errno);
    }
  }
  // What is mounted here from now on stays here.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return ErrorFromHost(errno);
  return kOk;
}

// Puts the entry of the real folder (open as realFd) into the new one at host: a link as the
// same link, anything else bound onto an entry of its kind.
DosError BindEntry(int realFd, const std::string& name, const std::string& host) {
  struct stat entry {};
  if (::fstatat(realFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromHost(errno);
  std::string target = host + "/" + name;
  if (S_ISLNK(entry.st_mode)) {
    char link[4096];
    ssize_t size = ::readlinkat(realFd, name.c_str(), link, sizeof link - 1);
    if (size < 0) return ErrorFromHost(errno);
    link[size] = '\0';
    return ::symlink(link, target.c_str()) == 0 ? kOk : ErrorFromHost(errno);
  }
  if (S_ISDIR(entry.st_mode)) {
    if (::mkdir(target.c_str(), 0700) != 0) return ErrorFromHost(errno);
  } else {
    OwnedFd made(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!made.Open()) return ErrorFromHost(errno);
  }
  std::string source = "/proc/self/fd/" + std::to_string(realFd) + "/" + name;
  return ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 ? kOk : ErrorFromHost(errno);
}

DosError BindEntries(int realFd, const std::string& host, std::string_view leftOut) {
  DIR* listing = ::fdopendir(::dup(realFd));
  if (listing == nullptr) return ErrorFromHost(errno);
  DosError error = kOk;
  while (dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || SameNameIgnoringCase(name, leftOut)) continue;
    if ((error = BindEntry(realFd, name, host)) != kOk) break;
  }
  ::closedir(listing);
  return error;
}

}  // namespace

DosError MakeFolderPrivate(std::string_view dosDirectory, std::string_view leftOut) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosDirectory, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  bool inUserNamespace = false;
  if (DosError error = OwnMountNamespace(inUserNamespace)) return error;
  // Opened in the new namespace: only its own mounts can be bound.
  OwnedFd realFolder(::open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!realFolder.Open()) return ErrorFromHost(errno);
  int realFd = realFolder.fd;
  struct stat real {};
  DosError error = ::fstat(realFd, &real) == 0 ? kOk : ErrorFromHost(errno);
  if (error == kOk) {
    char mode[16];
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(real.st_mode & 07777));
    std::string options = std::string(kOwnFolderOptions) + ",mode=" + mode;
    if (!inUserNamespace) options += ",uid=" + std::to_string(real.st_uid) + ",gid=" + std::to_string(real.st_gid);
    if (::mount("bravlin", path.host.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      error = ErrorFromHost(errno);
    } else if ((error = BindEntries(realFd, path.host, leftOut)) != kOk) {
      ::umount2(path.host.c_str(), MNT_DETACH);
    }
    // What the layer knew of the folder is another folder's now.
    ForgetKnownDirectories();
  }
  return error;
}

DosError TakeFolderTurn(std::string_view dosDirectory, bool& busy) {
  busy = false;
  ResolvedPath path;
  if (DosError error = ResolvePath(dosDirectory, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  int fd = ::open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // held until the end
  if (fd < 0) return ErrorFromHost(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return kOk;
  int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    busy = true;
    return kOk;
  }
  return ErrorFromHost(error);
}

}  // namespace dos
