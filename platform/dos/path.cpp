#include "platform/dos/path.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/folder_names.h"
#include "platform/dos/hostpath.h"
#include "platform/dos/known_dirs.h"

namespace dos {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A link that leads nowhere (dangling, or a loop) is inside no drive.
bool InsideDrive(int drive, const std::string& hostPath) {
  std::string real, below;
  return RealHostPath(hostPath, real) && RelativeDirectory(DriveRoot(drive), real, below);
}

// Splits the components of a path text onto a stack, clamping ".." at the root.
void PushComponents(std::string_view text, std::vector<std::string>& parts) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    std::string_view part = text.substr(start, i - start);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    // DOS drops the dots that end a name: "FOO." is "FOO", and "..." is ".".
    while (part.size() > 1 && part.back() == '.') part.remove_suffix(1);
    if (part != ".") parts.emplace_back(part);
  }
}

}  // namespace

bool ValidDosName(const std::string& name) {
  if (name.empty()) return false;
  static const char kForbidden[] = " \"*+,/:;<=>?[\\]|";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (std::strchr(kForbidden, c) != nullptr) return false;
  }
  return true;
}

bool NewEntryName(const std::string& name) { return ValidDosName(name) && name[0] != '.'; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (base::UpperCaseLetter(a[i]) != base::UpperCaseLetter(b[i])) return false;
  }
  return true;
}

bool HoldsNameIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& held : names) {
    if (SameNameIgnoringCase(held, name)) return true;
  }
  return false;
}

namespace {

// The entry called name in any letter case or by its alias, the exact name having been
// tried; from the run's listing of the directory, or from a fresh one.
bool FindInAnyCase(int drive, const std::string& hostDir, const std::string& name, Listing listing, FolderName& found,
                   HostEntry& entry, bool& isLink) {
  std::vector<FolderName> candidates;
  if (!NamesInAnyCase(hostDir, name, listing, candidates)) return false;
  for (FolderName& candidate : candidates) {
    if (LookVisibleEntry(drive, hostDir, candidate.host, entry, isLink)) {
      found = std::move(candidate);
      return true;
    }
  }
  return false;
}

// A name of at most this many letters may be looked for by each of its letter-case spellings.
constexpr size_t kMostSpelledLetters = 6;

size_t LettersIn(const std::string& name) {
  return static_cast<size_t>(std::count_if(name.begin(), name.end(), base::IsLetter));
}

// The looks at spellings made so far in the directory of the last lookup by spellings.
struct SpelledLooks {
  std::string hostDir;
  size_t count = 0;
};
SpelledLooks spelledLooks;

// Whether a name is looked for by its spellings rather than in a listing: in a directory the
// run has not listed, where the looks cost less than the listing (a run that writes one file
// into a folder of thousands lists none of it), and only for a name that cannot be an alias,
// whose every match is one of its spellings. The looks of earlier lookups there count too: a
// run that writes many files there lists it once they would cost more. A look sees the
// directory as it is now, as a fresh listing would.
bool SpelledOutCheaply(const std::string& hostDir, const std::string& name) {
  size_t letters = LettersIn(name);
  if (letters > kMostSpelledLetters || AliasShaped(name) || ListedInTheRun(hostDir)) return false;
  if (spelledLooks.hostDir != hostDir) spelledLooks = {hostDir, 0};
  size_t looks = spelledLooks.count + (size_t{1} << letters);
  if (!LooksCheaperThanListing(hostDir, looks)) return false;
  spelledLooks.count = looks;
  return true;
}

// FindInAnyCase by a look at each spelling of name in the order of their bytes (the order in
// which it tries those of a listing): the n-th spelling has the letter at each bit of n set
// (from the first letter down) in lower case, so upper case, which comes first, is tried first.
// The name itself and its upper case were tried.
bool FindSpelling(int drive, const std::string& hostDir, const std::string& name, const std::string& upper,
                  FolderName& found, HostEntry& entry, bool& isLink) {
  size_t letters = LettersIn(name);
  for (size_t n = 0; n < (size_t{1} << letters); ++n) {
    std::string spelling = upper;
    size_t bit = letters;
    for (char& c : spelling) {
      if (base::IsLetter(c) && ((n >> --bit) & 1) != 0) c = base::LowerCaseLetter(c);
    }
    if (spelling == name || spelling == upper) continue;
    if (LookVisibleEntry(drive, hostDir, spelling, entry, isLink)) {
      found = {spelling, spelling};
      return true;
    }
  }
  return false;
}

}  // namespace

bool LookVisibleEntry(int drive, const std::string& hostDir, const std::string& hostName, HostEntry& entry,
                      bool& isLink) {
  std::string full = JoinHost(hostDir, hostName);
  return LookHost(full, entry, isLink) && (!isLink || (InsideDrive(drive, full) && StatHost(full, entry)));
}

bool FindDirectoryEntry(int drive, const std::string& hostDir, const std::string& name, FolderName& found,
                        HostEntry& entry, bool& isLink) {
  if (!ValidDosName(name)) return false;
  if (LookVisibleEntry(drive, hostDir, name, entry, isLink)) {
    found = {name, name};
    return true;
  }
  // DOS programs store their names in upper case: that form is looked at before the folder is
  // listed, so that a folder the run may not list (under the kernel's confinement) is still
  // walked by a name typed in lower case.
  std::string upper = name;
  for (char& c : upper) c = base::UpperCaseLetter(c);
  if (upper != name && LookVisibleEntry(drive, hostDir, upper, entry, isLink)) {
    found = {upper, upper};
    return true;
  }
  if (SpelledOutCheaply(hostDir, name)) return FindSpelling(drive, hostDir, name, upper, found, entry, isLink);
  return FindInAnyCase(drive, hostDir, name, Listing::ofTheRun, found, entry, isLink);
}

namespace {

std::string DirectoryKey(int drive, const std::vector<std::string>& parts, size_t count) {
  std::string key = DriveRoot(drive);
  for (size_t i = 0; i < count; ++i) {
    key += '\0';
    key += parts[i];
  }
  return key;
}

// Walks the directories above the last part; the names under which DOS sees them replace the
// parts (the host name, or the alias by which the path named it).
DosError ResolveDirectories(int drive, std::vector<std::string>& parts, std::string& host) {
  host = DriveRoot(drive);
  if (parts.size() < 2) return kOk;
  size_t count = parts.size() - 1;
  std::string key = DirectoryKey(drive, parts, count);
  if (KnownDirectory(key, host)) return kOk;
  bool allExact = true;
  for (size_t i = 0; i < count; ++i) {
    FolderName found;
    HostEntry entry;
    bool isLink = false;
    // The host may have moved directories about (such a change is seen by the walk, not by the
    // run's listing): a directory that the listing does not give is looked for in a fresh one.
    bool exists =
        FindDirectoryEntry(drive, host, parts[i], found, entry, isLink) ||
        (ValidDosName(parts[i]) && FindInAnyCase(drive, host, parts[i], Listing::fresh, found, entry, isLink));
    if (!exists || !entry.isDirectory) return kPathNotFound;
    allExact = allExact && found.host == parts[i];
    parts[i] = found.dos;
    host = JoinHost(host, found.host);
  }
  if (allExact) RememberDirectory(key, host);
  return kOk;
}

}  // namespace

DosError ResolvePath(std::string_view dosPath, ResolvedPath& out) {
  // Every path operation sees the files as the program wrote them.
  FlushWrittenLines();
  out = ResolvedPath{};
  int drive = CurrentDrive();
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    drive = DriveIndex(dosPath[0]);
    dosPath.remove_prefix(2);
  }
  if (!DriveMapped(drive)) return kInvalidDrive;
  out.drive = drive;

  std::vector<std::string> parts;
  if (dosPath.empty() || !IsSeparator(dosPath[0])) PushComponents(DriveDirectory(drive), parts);
  PushComponents(dosPath, parts);

  std::string host;
  if (DosError error = ResolveDirectories(drive, parts, host)) return error;
  if (parts.empty()) {
    out.isDirectory = true;
  } else {
    FolderName found;
    HostEntry entry;
    bool isLink = false;
    if (!FindDirectoryEntry(drive, host, parts.back(), found, entry, isLink)) {
      out.parts = std::move(parts);
      out.host = JoinHost(host, out.parts.back());
      return kOk;
    }
    parts.back() = found.dos;
    host = JoinHost(host, found.host);
    out.isDirectory = entry.isDirectory;
    out.writable = entry.writable;
  }
  out.parts = std::move(parts);
  out.host = std::move(host);
  out.exists = true;
  return kOk;
}

std::string DosText(const ResolvedPath& path) {
  std::string text(1, static_cast<char>('A' + path.drive));
  text += ":\\";
  for (size_t i = 0; i < path.parts.size(); ++i) {
    if (i > 0) text += '\\';
    text += path.parts[i];
  }
  return text;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  char last = path.empty() ? ':' : path.back();
  if (last != '\\' && last != '/' && last != ':') path += '\\';
  return path + std::string(name);
}

void SplitLastName(std::string_view dosPath, std::string& directory, std::string& name) {
  size_t cut = dosPath.find_last_of("\\/");
  if (cut == std::string_view::npos && dosPath.size() >= 2 && dosPath[1] == ':') cut = 1;
  if (cut == std::string_view::npos) {
    directory.clear();
    name = std::string(dosPath);
    return;
  }
  directory = std::string(dosPath.substr(0, cut + 1));
  name = std::string(dosPath.substr(cut + 1));
}

}  // namespace dos

namespace dos {

namespace {

// A missing last name that the host has an entry of, in its letter case or another: every
// entry of that name is one the programs cannot see.
bool HiddenByTheLayer(const ResolvedPath& path) {
  if (path.parts.empty()) return false;
  HostEntry entry;
  bool isLink = false;
  std::vector<FolderName> others;
  return LookHost(path.host, entry, isLink) ||
         (NamesInAnyCase(HostDirName(path.host), path.parts.back(), Listing::ofTheRun, others) && !others.empty());
}

}  // namespace

std::string FullPath(std::string_view dosPath) {
  ResolvedPath path;
  if (ResolvePath(dosPath, path) != kOk) return std::string(dosPath);
  return DosText(path);
}

DosError CanonicalPath(std::string_view dosPath, std::string& canonical) {
  ResolvedPath path;
  if (DosError error = ResolvePath(dosPath, path)) return error;
  if (!path.exists && HiddenByTheLayer(path)) return kAccessDenied;
  std::string known = path.exists ? path.host : HostDirName(path.host);
  std::string real;
  if (!RealHostPath(known, real)) return kPathNotFound;
  const std::string& root = DriveRoot(path.drive);
  // Only entries that stay inside their drive are visible, so real lies at or below root.
  std::string below;
  if (!DosPathBelow(root, real, below)) return kPathNotFound;
  canonical = std::string(1, static_cast<char>('A' + path.drive)) + ":\\" + below;
  if (!path.exists) canonical += (below.empty() ? "" : "\\") + path.parts.back();
  return kOk;
}

}  // namespace dos
