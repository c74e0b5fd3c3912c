// DIR: the files and directories of a directory, with /W (wide), /B (bare names) and /S (with
// every subdirectory), for a directory, a file or a pattern.
#include <vector>

#include "base/text.h"
#include "platform/command/arguments.h"
#include "platform/command/entries.h"
#include "platform/command/internal.h"
#include "platform/command/listing.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/command/volume.h"
#include "platform/dos/diskspace.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace command {

namespace {

// Five columns of 16 fill an 80-character row.
constexpr size_t kWideColumn = 16;
constexpr size_t kWideColumns = 5;

// Filled once by Dir and then only read during the walk; the directory being listed is passed
// beside it.
struct DirRequest {
  bool wide = false;
  bool bare = false;
  bool subdirectories = false;
  int drive = 0;
  std::string directory;  // full DOS path of the first directory listed
  std::string mask;       // the pattern of the names listed
};

// In a full listing files counts directory entries too. In a bare listing bytes stays 0, as only
// the count is needed there to tell whether anything was found.
struct DirTotals {
  uint64_t files = 0;
  uint64_t bytes = 0;
};

// The directory and pattern a DIR argument names: a directory lists all of it; a name without
// an extension means every extension ("DIR README" lists README.*), as DOS reads it.
int ReadDirTarget(const std::string& named, DirRequest& request) {
  dos::ResolvedPath path;
  std::string directory = named, mask = "*.*";
  int error = dos::ResolvePath(named.empty() ? "." : named, path);
  if (error == dos::kOk && !(path.exists && path.isDirectory)) {
    dos::SplitLastName(named, directory, mask);
    if (mask.find('.') == std::string::npos) mask += ".*";
    if (base::StartsWith(mask, ".")) mask = "*" + mask;
    error = dos::ResolvePath(directory.empty() ? "." : directory, path);
  }
  request.drive = path.drive;
  if (error != dos::kOk) return error;
  if (!path.exists || !path.isDirectory) return dos::kPathNotFound;
  request.directory = dos::DosText(path);
  request.mask = mask;
  return dos::kOk;
}

std::string NameColumns(const dos::SearchRec& entry) {
  std::string base = entry.name, extension;
  size_t dot = entry.name.rfind('.');
  // Without the dot entry test, ".." would be split at its second dot and lose it. A name that
  // starts with its only dot stays whole in the first column.
  if (!IsDotEntry(entry) && dot != std::string::npos && dot > 0) {
    base = entry.name.substr(0, dot);
    extension = entry.name.substr(dot + 1);
  }
  return PadRight(base, 8) + " " + PadRight(extension, 3);
}

// A host name shown under its alias follows at the end of the line, as later DOS versions
// showed long names, when it is printable ASCII: control characters would reach the terminal,
// and the host's bytes from 80h on are no code page 437 letters.
bool ShowsLongName(const dos::SearchRec& entry) {
  if (entry.hostName == entry.name) return false;
  for (char c : entry.hostName) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  }
  return true;
}

std::string EntryLine(const dos::SearchRec& entry) {
  std::string size = IsDirectoryEntry(entry) ? PadRight(" <DIR>", 14) : PadLeft(ThousandsText(entry.size), 14);
  std::string line = NameColumns(entry) + size + " " + DateColumn(entry.time) + "  " + TimeColumn(entry.time);
  return ShowsLongName(entry) ? line + " " + entry.hostName : line;
}

void ShowWide(const std::vector<dos::SearchRec>& entries) {
  std::string line;
  size_t column = 0;
  for (const dos::SearchRec& entry : entries) {
    std::string name = IsDirectoryEntry(entry) ? "[" + entry.name + "]" : entry.name;
    // Padding is added before the next name rather than after the last one, so a row ends without
    // trailing blanks. The third name of a row starts at 2 * 16 = 32.
    if (column > 0) line = PadRight(line, column * kWideColumn);
    line += name;
    if (++column == kWideColumns) {
      OutLine(line);
      line.clear();
      column = 0;
    }
  }
  // Shows the last row when it holds fewer than five names; a full row was already written in the
  // loop.
  if (column > 0) OutLine(line);
}

// Lists one directory. With /S a directory where nothing matches is left out.
void ShowDirectory(const DirRequest& request, const std::string& directory, DirTotals& totals) {
  std::vector<dos::SearchRec> entries;
  SortedEntries(dos::JoinPath(directory, request.mask), dos::kDirectory, entries);
  // Tested before wide, so /B wins when both switches are given.
  if (request.bare) {
    for (const dos::SearchRec& entry : entries) {
      if (IsDotEntry(entry)) continue;
      // With /S the full path is shown, since no heading tells which directory a bare name belongs
      // to.
      OutLine(request.subdirectories ? dos::JoinPath(directory, entry.name) : entry.name);
      ++totals.files;
    }
    return;
  }
  if (entries.empty() && request.subdirectories) return;
  if (request.subdirectories) OutLine("");
  OutLine(" Directory of " + directory);
  OutLine("");
  if (entries.empty()) return;
  // Counted apart from totals so that each directory can show its own sum before it is added to
  // the grand total.
  DirTotals here;
  if (request.wide) ShowWide(entries);
  for (const dos::SearchRec& entry : entries) {
    if (!request.wide) OutLine(EntryLine(entry));
    ++here.files;
    here.bytes += entry.size;
  }
  OutLine(FileCountLine(here.files, here.bytes));
  totals.files += here.files;
  totals.bytes += here.bytes;
}

// The directory and then, with /S, each subdirectory below it, depth first.
void Walk(const DirRequest& request, const std::string& directory, DirTotals& totals) {
  ShowDirectory(request, directory, totals);
  if (!request.subdirectories) return;
  std::vector<Subdirectory> subdirectories;
  Subdirectories(directory, subdirectories);
  for (const Subdirectory& subdirectory : subdirectories) {
    // A link is listed by ShowDirectory like any other entry but not entered, so a link back to a
    // parent cannot make the recursion endless.
    if (!subdirectory.link) Walk(request, subdirectory.path, totals);
  }
}

// A free space the host cannot tell is shown as an error, never as "0 bytes free".
bool ShowBytesFree(int drive) {
  uint64_t free = 0;
  if (int error = dos::DiskFree(drive, free)) {
    ShowError(ErrorMessage(error));
    return false;
  }
  OutLine(BytesFreeLine(free));
  return true;
}

}  // namespace

int Dir(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "/W /S /B", 1)) return kExitFailed;
  DirRequest request;
  request.wide = HasSwitch(arguments, "/W");
  request.bare = HasSwitch(arguments, "/B");
  request.subdirectories = HasSwitch(arguments, "/S");
  int error = ReadDirTarget(arguments.words.empty() ? "" : arguments.words[0], request);
  if (error == dos::kInvalidDrive) {
    ShowError(kInvalidDrive);
    return kExitFailed;
  }
  if (!request.bare) {
    OutLine("");
    OutLine(VolumeLine(request.drive));
  }
  DirTotals totals;
  if (error == dos::kOk) Walk(request, request.directory, totals);
  if (totals.files == 0) {
    ShowError(kFileNotFound);
    return kExitFailed;
  }
  if (request.bare) return kExitOk;
  if (request.subdirectories) {
    OutLine("");
    OutLine("Total files listed:");
    OutLine(FileCountLine(totals.files, totals.bytes));
  }
  return ShowBytesFree(request.drive) ? kExitOk : kExitFailed;
}

}  // namespace command
