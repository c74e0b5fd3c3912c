#include "platform/dos/drives.h"

#include <cstdlib>

#include "platform/dos/error.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"

namespace dos {

namespace {

struct DriveTable {
  std::string root[26];         // host directory, "" when unmapped
  std::string directory[26];    // below the root, components joined by "\"
  bool missingFolder[26] = {};  // DOS_DRIVE_<L> is set, but to no folder
  int current = 2;
};

DriveTable drives;

// Whether a host path is known to have no link, "." or ".." in it: the real start directory
// itself, or a folder above it named as it is named there.
bool AboveOrAtRealStart(const std::string& hostDir, const std::string& realStart) {
  std::string below;
  return !hostDir.empty() && RelativeDirectory(hostDir, realStart, below);
}

// The host directory of a mapping; "" when the value names no directory, so that the drive
// is not there at all, as a mount of a missing folder would be refused. A folder that holds
// the start directory is a directory without links already: no look at each of its names.
std::string MappedRoot(const std::string& hostDir, const std::string& realStart) {
  if (AboveOrAtRealStart(hostDir, realStart)) return hostDir;
  std::string real;
  HostEntry entry;
  if (!RealHostPath(hostDir, real) || !StatHost(real, entry) || !entry.isDirectory) return "";
  return real;
}

}  // namespace

DosError InitDrives(const std::string& executableHostPath, bool executablePathIsReal) {
  drives = DriveTable{};
  ForgetKnownDirectories();
  std::string hostCwd;
  if (!RealHostPath(".", hostCwd)) {
    // Removed while the program's starter stood in it: it lies in no drive, and there is no
    // DOS path to name.
    NoteFailure(kInvalidDrive, "the start directory was removed");
    return kInvalidDrive;
  }
  for (int d = 0; d < 26; ++d) {
    std::string name = std::string("DOS_DRIVE_") + static_cast<char>('A' + d);
    const char* value = std::getenv(name.c_str());
    if (value != nullptr && *value != '\0') {
      drives.root[d] = MappedRoot(value, hostCwd);
      drives.missingFolder[d] = drives.root[d].empty();
    } else if (d == 2) {
      drives.root[d] = hostCwd;
    } else if (d == 25) {
      std::string folder = HostDirName(executableHostPath);
      HostEntry entry;
      if (!executablePathIsReal) {
        drives.root[d] = MappedRoot(folder, hostCwd);
      } else if (StatHost(folder, entry) && entry.isDirectory) {
        drives.root[d] = folder;
      }
    }
  }

  int best = -1;
  for (int d = 0; d < 26; ++d) {
    std::string rel;
    if (drives.root[d].empty() || !RelativeDirectory(drives.root[d], hostCwd, rel)) continue;
    if (best < 0 || drives.root[d].size() > drives.root[best].size()) best = d;
  }
  if (best < 0) return kInvalidDrive;
  drives.current = best;
  // A folder on the way that DOS sees under an alias is named by it; one without a DOS name
  // leaves the drive's root as its current directory.
  if (!DosPathBelow(drives.root[best], hostCwd, drives.directory[best])) drives.directory[best].clear();
  return kOk;
}

int DriveIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

bool DriveMapped(int drive) { return drive >= 0 && drive < 26 && !drives.root[drive].empty(); }

std::string MissingDriveFolder(int drive) {
  if (drive < 0 || drive >= 26 || !drives.missingFolder[drive]) return "";
  return std::string("DOS_DRIVE_") + static_cast<char>('A' + drive) + " names no folder";
}

const std::string& DriveRoot(int drive) { return drives.root[drive]; }

int CurrentDrive() { return drives.current; }

const std::string& DriveDirectory(int drive) { return drives.directory[drive]; }

void SetDriveDirectory(int drive, const std::string& directory) { drives.directory[drive] = directory; }

void SetCurrentDrive(int drive) { drives.current = drive; }

std::string GetCurrentDir(int drive) {
  if (drive < 0) drive = drives.current;
  return std::string(1, static_cast<char>('A' + drive)) + ":\\" + drives.directory[drive];
}

std::string DriveEnvironment(int drive) {
  return std::string("DOS_DRIVE_") + static_cast<char>('A' + drive) + "=" + drives.root[drive];
}

std::string EncodeDirectories() {
  // The current drive goes first so that the receiver can take it as its current drive.
  std::string out = GetCurrentDir();
  for (int d = 0; d < 26; ++d) {
    if (d == drives.current || drives.root[d].empty()) continue;
    out += ";" + GetCurrentDir(d);
  }
  return out;
}

void ApplyDirectories(const std::string& encoded) {
  size_t start = 0;
  bool first = true;
  while (start <= encoded.size()) {
    size_t end = encoded.find(';', start);
    if (end == std::string::npos) end = encoded.size();
    std::string item = encoded.substr(start, end - start);
    int drive = item.size() >= 3 ? DriveIndex(item[0]) : -1;
    if (DriveMapped(drive) && item[1] == ':' && item[2] == '\\') {
      drives.directory[drive] = item.substr(3);
      if (first) drives.current = drive;
    }
    first = false;
    start = end + 1;
  }
}

}  // namespace dos
