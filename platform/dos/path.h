// DOS path resolution: drive letter, both separators, "." and ".." clamped at the drive root,
// names found whatever their letter case or by their 8.3 alias, and links leading out of the
// drive left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/error.h"

namespace dos {

struct ResolvedPath {
  int drive = 0;
  // Below the root: the names as DOS sees the entries where they exist (the host name, or the
  // alias by which the path named it), so that DosText reads back as the same path.
  std::vector<std::string> parts;
  std::string host;  // the host path
  bool exists = false;
  bool isDirectory = false;
  bool writable = true;  // the owner may write it (when it exists)
};

// Resolves a DOS path. Errors: 15 for an unmapped drive, 3 when a directory on the way is
// missing or not a directory. A missing last name is no error: exists is false and the last
// part is the name as given.
DosError ResolvePath(std::string_view dosPath, ResolvedPath& out);

// "C:\KAMBU\X.TXT" for a resolved path.
std::string DosText(const ResolvedPath& path);

// Splits a DOS path into its directory part (with drive and last separator) and its last name.
void SplitLastName(std::string_view dosPath, std::string& directory, std::string& name);
// The other way: a name in a directory, with a "\" between them unless the directory is empty
// (the current one) or already ends in "\", "/" or ":" ("SUB" + "X" is "SUB\X", "C:" + "X" is "C:X").
std::string JoinPath(std::string_view directory, std::string_view name);

// A name that a DOS file name could hold (no control characters, blanks or
// " * + , / : ; < = > ? [ \ ] |).
bool ValidDosName(const std::string& name);

// A name that a program may give a new file or directory: a DOS name with a base name before
// its dot. DOS creates no ".X" or "..X", and on the host such an entry would be hidden.
bool NewEntryName(const std::string& name);

// Letter-case-blind comparison of two names (a to z only, as DOS does).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Whether names hold name, in any letter case.
bool HoldsNameIgnoringCase(const std::vector<std::string>& names, std::string_view name);

}  // namespace dos

namespace dos {

// The full DOS form of a path ("C:\KAMBU\7PTEMP\7PLUS.EXE"), as the DOS service expands it.
std::string FullPath(std::string_view dosPath);

// The DOS form of the place a path leads to, on its own drive, with host links followed:
// "where would a program on this layer really read or write". A missing last name is kept as
// given after its directory's canonical form. Errors as ResolvePath, and 5 (access denied)
// for a last name that the layer hides although the host has an entry of that name (a link
// leading out of the drive, a dangling link, a name no DOS name can hold): a program that
// opens it through the host reaches a place outside every drive.
DosError CanonicalPath(std::string_view dosPath, std::string& canonical);

}  // namespace dos
