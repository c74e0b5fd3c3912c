/*
 * Carries out on the host what programs ask of DOS directories and their entries, and answers with
 * DOS errors. The static functions resolve the DOS path, make their checks in the order that
 * decides which error wins, and then call the host; public functions wrap them and note the path
 * that failed. Current directories and the current drive live in the drive table, so nothing here
 * calls chdir. Changes to entries are reported to the known directories: single names after the
 * host call has succeeded, while a folder's removal or move makes them all forgotten beforehand.
 */
#include "platform/dos/directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/dos/datetime.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/failed_path.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace dos {

namespace {

// Reads errno, so it must directly follow the failing call: another call in between could change
// the value.
DosError HostError() { return ErrorFromHost(errno); }

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

// Whether a directory is the current directory of its drive or holds it.
bool HoldsCurrentDirectory(const ResolvedPath& path) {
  std::string directory = JoinParts(path.parts);
  const std::string& current = DriveDirectory(path.drive);
  // The added backslash makes whole names match: A\B holds A\B\C but not A\BC. A drive's root is
  // found here only when it is itself the current directory, so the caller tests for the root
  // separately.
  return current == directory || current.compare(0, directory.size() + 1, directory + '\\') == 0;
}

// Resolves a path that must name an existing entry; 2 when it does not.
DosError ResolveExisting(std::string_view dosPath, ResolvedPath& path) {
  if (DosError error = ResolvePath(dosPath, path)) return error;
  return path.exists ? kOk : kFileNotFound;
}

// What the host knows of an existing entry.
DosError StatExisting(std::string_view dosPath, ResolvedPath& path, HostEntry& entry) {
  if (DosError error = ResolveExisting(dosPath, path)) return error;
  return StatHost(path.host, entry) ? kOk : HostError();
}

}  // namespace

static DosError ChangeDirOnHost(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  // Sets the directory of the path's own drive; the current drive stays, so D:\X given on C:
  // changes D: alone.
  SetDriveDirectory(path.drive, JoinParts(path.parts));
  return kOk;
}

static DosError ChangeDriveOnHost(std::string_view drive) {
  // Only the first character counts; an empty text or a character that is no letter gives -1,
  // which DriveMapped refuses.
  int index = drive.empty() ? -1 : DriveIndex(drive[0]);
  if (!DriveMapped(index)) return kInvalidDrive;
  SetCurrentDrive(index);
  return kOk;
}

DosError ChangeCurrentDir(std::string_view dosPath) {
  if (DosError error = ChangeDir(dosPath)) return error;
  // Reached only when the directory was found, so a missing folder on D: leaves the current drive
  // as it was.
  if (dosPath.size() >= 2 && dosPath[1] == ':') return ChangeDrive(dosPath.substr(0, 1));
  return kOk;
}

static DosError MakeDirOnHost(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (path.exists) return kAccessDenied;
  if (!NewEntryName(path.parts.back())) return kPathNotFound;
  if (::mkdir(path.host.c_str(), 0755) != 0) return HostError();
  NoteCreated(path.host);
  return kOk;
}

static DosError RemoveDirOnHost(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (!path.exists || !path.isDirectory) return kPathNotFound;
  if (path.parts.empty()) return kAccessDenied;
  // Compared with the directory of the path's own drive, current or not. A folder above that
  // directory needs no check, as rmdir refuses a folder that is not empty.
  if (JoinParts(path.parts) == DriveDirectory(path.drive)) return kCurrentDirectory;
  // Done before rmdir, so that nothing comes between a failing rmdir and the reading of its errno.
  ForgetKnownDirectories();
  if (::rmdir(path.host.c_str()) != 0) return HostError();
  return kOk;
}

static DosError RenameFileOnHost(std::string_view oldPath, std::string_view newPath) {
  ResolvedPath from, to;
  if (DosError error = ResolveExisting(oldPath, from)) return error;
  // A current directory stays where it is, so that the program's next relative name still
  // finds it ("", "C:" and "." name it too).
  if (from.parts.empty() || (from.isDirectory && HoldsCurrentDirectory(from))) return kAccessDenied;
  if (DosError error = ResolvePath(newPath, to)) return error;
  if (from.drive != to.drive) return kNotSameDevice;
  // A name that differs only in letter case is the same entry: DOS lets it be renamed.
  if (to.exists && to.host != from.host) return kAccessDenied;
  if (to.parts.empty() || !NewEntryName(to.parts.back())) return kPathNotFound;
  // An entry moved under its own alias keeps its host name, where that is free: a program
  // that moves LONGFI~1.JPE into another directory means the same file there.
  std::string target = to.host;
  std::string hostName = HostFileName(from.host);
  // For example, A\LONGFI~1.JPE with the host name "long file.jpeg", moved to B\LONGFI~1.JPE,
  // becomes "long file.jpeg" in B. With another last name, or when that host name is taken in B,
  // the name asked for stays the target.
  if (!to.exists && hostName != from.parts.back() && SameNameIgnoringCase(to.parts.back(), from.parts.back())) {
    std::string kept = JoinHost(HostDirName(to.host), hostName);
    HostEntry there;
    bool isLink = false;
    if (!LookHost(kept, there, isLink)) target = kept;
  }
  if (from.isDirectory) ForgetKnownDirectories();
  // The host's rename would replace an existing file without complaint; the checks above are what
  // refuse a taken name.
  if (::rename(from.host.c_str(), target.c_str()) != 0) return HostError();
  // Removed first, then created: when only letter case differs both can be the same path, which
  // must end up noted as there.
  NoteRemoved(from.host);
  NoteCreated(target);
  return kOk;
}

static DosError ReplaceFileOnHost(std::string_view newFile, std::string_view target) {
  ResolvedPath from, to;
  if (DosError error = ResolveExisting(newFile, from)) return error;
  if (DosError error = ResolveExisting(target, to)) return error;
  if (from.drive != to.drive) return kNotSameDevice;
  if (from.isDirectory || to.isDirectory) return kAccessDenied;
  // The host's rename asks for rights on the folder, not on the file it replaces, so a read-only
  // target has to be refused here.
  if (!to.writable) return kAccessDenied;
  if (::rename(from.host.c_str(), to.host.c_str()) != 0) return HostError();
  // The target's name was there before and still is, so only the new file's old name is noted.
  NoteRemoved(from.host);
  return kOk;
}

static DosError DeleteFileOnHost(std::string_view dosPath) {
  ResolvedPath path;
  if (DosError error = ResolveExisting(dosPath, path)) return error;
  if (path.isDirectory || !path.writable) return kAccessDenied;
  if (::unlink(path.host.c_str()) != 0) return HostError();
  NoteRemoved(path.host);
  return kOk;
}

static DosError GetAttributesOnHost(std::string_view dosPath, uint8_t& attributes) {
  ResolvedPath path;
  HostEntry entry;
  if (DosError error = StatExisting(dosPath, path, entry)) return error;
  // A drive's root has no DOS name, so an empty one is passed and the name of the host folder
  // behind it plays no part.
  attributes = AttributesOf(path.parts.empty() ? std::string() : HostFileName(path.host), entry);
  return kOk;
}

static DosError GetFileTimeOnHost(std::string_view dosPath, uint32_t& packed) {
  ResolvedPath path;
  HostEntry entry;
  if (DosError error = StatExisting(dosPath, path, entry)) return error;
  packed = PackHostTime(entry.modified);
  return kOk;
}

static DosError SetFileTimeOnHost(std::string_view dosPath, uint32_t packed) {
  ResolvedPath path;
  if (DosError error = ResolveExisting(dosPath, path)) return error;
  return SetHostFileTime(path.host, packed);
}

DosError SetHostFileTime(const std::string& hostPath, uint32_t packed) {
  struct timespec times[2];
  // Packed stamps count in steps of two seconds: a time packed from 12:00:05 is set as 12:00:04.
  // Access and modification time both get it.
  times[0].tv_sec = static_cast<time_t>(HostTimeFromPacked(packed));
  times[0].tv_nsec = 0;
  times[1] = times[0];
  if (::utimensat(AT_FDCWD, hostPath.c_str(), times, 0) != 0) return HostError();
  return kOk;
}

// Each operation notes the DOS path it used when it fails.

DosError ChangeDir(std::string_view dosPath) { return FailedOn(ChangeDirOnHost(dosPath), dosPath); }

DosError ChangeDrive(std::string_view drive) {
  std::string root = std::string(drive.substr(0, 1)) + ":\\";
  return FailedOn(ChangeDriveOnHost(drive), root);
}

DosError MakeDir(std::string_view dosPath) { return FailedOn(MakeDirOnHost(dosPath), dosPath); }

DosError RemoveDir(std::string_view dosPath) { return FailedOn(RemoveDirOnHost(dosPath), dosPath); }

DosError RenameFile(std::string_view oldPath, std::string_view newPath) {
  DosError error = RenameFileOnHost(oldPath, newPath);
  if (error != kOk) NoteFailure(error, FullPathText(oldPath) + " to " + FullPathText(newPath));
  return error;
}

DosError ReplaceFile(std::string_view newFile, std::string_view target) {
  DosError error = ReplaceFileOnHost(newFile, target);
  if (error != kOk) NoteFailure(error, FullPathText(newFile) + " to " + FullPathText(target));
  return error;
}

DosError DeleteFile(std::string_view dosPath) { return FailedOn(DeleteFileOnHost(dosPath), dosPath); }

DosError DeleteFilesThere(const std::vector<std::string>& dosPaths, const std::string& keptHost,
                          const base::TaskRunner& runner) {
  std::vector<std::string> hosts, names;
  for (const std::string& dosPath : dosPaths) {
    ResolvedPath path;
    // A path that fails to resolve is passed over like a missing file, since there is nothing to
    // delete.
    if (ResolvePath(dosPath, path) != kOk || !path.exists || path.isDirectory || path.host == keptHost) continue;
    if (!path.writable) return FailedOn(kAccessDenied, dosPath);
    hosts.push_back(path.host);
    names.push_back(dosPath);
  }
  // The tasks call the host only, each on a path of its own.
  std::vector<int> failures(hosts.size(), 0);
  // Each task writes only its own element of a vector already at full size, so no lock is needed.
  // It keeps errno itself, because errno belongs to the thread that made the call.
  runner(static_cast<int>(hosts.size()),
         [&](int i) {
           if (::unlink(hosts[static_cast<size_t>(i)].c_str()) != 0) failures[static_cast<size_t>(i)] = errno;
         },
         {});
  // Noted folder by folder: one look at each.
  for (size_t i = 0; i < hosts.size();) {
    std::string folder = HostDirName(hosts[i]);
    std::vector<std::string> gone;
    // Only neighbours are grouped: files in A, A, B, A make three groups, which costs one more
    // look but notes the same names.
    for (; i < hosts.size() && HostDirName(hosts[i]) == folder; ++i) {
      if (failures[i] == 0) gone.push_back(HostFileName(hosts[i]));
    }
    NoteEntries(folder, gone, false);
  }
  // Comes after the noting, so files that did go are recorded even when another failed. A file
  // listed twice fails at its second unlink.
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (failures[i] != 0) return FailedOn(ErrorFromHost(failures[i]), names[i]);
  }
  return kOk;
}

DosError GetAttributes(std::string_view dosPath, uint8_t& attributes) {
  // On failure the caller's attributes keep their old value.
  return FailedOn(GetAttributesOnHost(dosPath, attributes), dosPath);
}

DosError GetFileTime(std::string_view dosPath, uint32_t& packed) {
  return FailedOn(GetFileTimeOnHost(dosPath, packed), dosPath);
}

DosError SetFileTime(std::string_view dosPath, uint32_t packed) {
  return FailedOn(SetFileTimeOnHost(dosPath, packed), dosPath);
}

}  // namespace dos
