// DOS path resolution, the one place where a DOS path that came from outside (a title, a
// file name, a user's command) becomes a host path. Whatever the path, a resolved host path
// lies inside its drive's host directory, never passes a link that leads out of it, and
// names the same place when its DOS form is resolved again. Resolving changes nothing.
//
// Drive C: holds a small tree with names in mixed case, a name DOS cannot hold, a link inside
// the drive, one that leads out (C:\OUT) and one to itself; drive D: is C:\DATA, a mapping
// inside another.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/support/check.h"
#include "fuzz/support/drive.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace {

namespace fs = std::filesystem;

void MakeTree() {
  fuzz::SetUpDrive();
  fuzz::ResetDrive();
  fuzz::WriteHostFile("KAMBU/CONVERT/NEWS.ZIP", "zip");
  fuzz::WriteHostFile("Mixed/Sub/file.txt", "text");
  fuzz::WriteHostFile("Mixed/bad name.txt", "invisible");
  fuzz::WriteHostFile("DATA/X.TXT", "on D:");
  std::error_code error;
  fs::create_directory_symlink("Mixed", fuzz::OnDrive("INSIDE"), error);
  fs::create_symlink("LOOP", fuzz::OnDrive("LOOP"), error);
  ::setenv("DOS_DRIVE_D", fuzz::OnDrive("DATA").c_str(), 1);
  fuzz::PlaceLayerAtRoot();
}

bool Inside(const std::string& host, const std::string& root) {
  return host == root || host.compare(0, root.size() + 1, root + "/") == 0;
}

// The host path as the host resolves it, as far as it exists.
std::string RealAsFarAsItExists(const std::string& host) {
  std::error_code error;
  return fs::weakly_canonical(host, error).string();
}

void CheckResolved(std::string_view dosPath, const dos::ResolvedPath& resolved) {
  std::string what = "path " + std::string(dosPath) + " -> " + resolved.host;
  const std::string& root = dos::DriveRoot(resolved.drive);
  fuzz::Expect(dos::DriveMapped(resolved.drive), "a path resolved on an unmapped drive", what);
  fuzz::Expect(Inside(resolved.host, root), "a resolved path outside its drive", what);
  for (const std::string& part : resolved.parts) {
    fuzz::Expect(!part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos,
                 "a resolved path with an empty, dot or slashed part", what);
  }
  // A missing last name is the name as given: what counts is the directory that would hold
  // it, since the layer never follows a host entry it cannot see when it creates one.
  std::string reached =
      resolved.exists || resolved.parts.empty() ? resolved.host : fs::path(resolved.host).parent_path().string();
  fuzz::Expect(Inside(RealAsFarAsItExists(reached), root), "a resolved path leads out of its drive", what);

  dos::ResolvedPath again;
  std::string dosText = dos::DosText(resolved);
  fuzz::Expect(dos::ResolvePath(dosText, again) == dos::kOk && again.host == resolved.host,
               "the DOS form of a resolved path resolves elsewhere", what + " as " + dosText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (MakeTree(), true);
  (void)made;
  fuzz::PlaceLayerAtRoot();
  std::string_view dosPath(reinterpret_cast<const char*>(data), size);

  dos::ResolvedPath resolved;
  if (dos::ResolvePath(dosPath, resolved) == dos::kOk) {
    CheckResolved(dosPath, resolved);
    std::string full = dos::FullPath(dosPath);
    fuzz::Expect(full.size() >= 3 && full[1] == ':' && full[2] == '\\', "a full path without drive and root", full);
  }

  std::string directory, name;
  dos::SplitLastName(dosPath, directory, name);
  fuzz::Expect(directory.size() + name.size() == dosPath.size(), "the split of a path loses characters");

  if (dos::ChangeDir(dosPath) == dos::kOk) {
    dos::ResolvedPath current;
    std::string currentDir = dos::GetCurrentDir();
    fuzz::Expect(dos::ResolvePath(currentDir, current) == dos::kOk && current.isDirectory,
                 "the current directory does not resolve to a directory", currentDir);
    CheckResolved(currentDir, current);
  }
  fuzz::CheckOutside();
  return 0;
}
