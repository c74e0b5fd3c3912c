#include "shell/confinement.h"

#include "base/text.h"
#include "base/words.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "shell/command_processor.h"

namespace shell {

bool InUserTree(const ShellRun& run, const std::string& dosPath) {
  std::string canonical;
  if (run.userTree.empty() || dos::CanonicalPath(dosPath, canonical) != 0) return false;
  if (canonical == run.userTree) return true;
  std::string below = run.userTree.back() == '\\' ? run.userTree : run.userTree + "\\";
  return base::StartsWith(canonical, below);
}

std::string DosUserDirectory(const ShellRun& run) { return base::UpperText(run.userDirectory); }

namespace {

// How far a directory handed to a reader is searched: a deeper or larger tree, or a loop of
// host links, is not judged and so does not pass.
constexpr int kDeepestSearch = 16;
constexpr int kMostEntries = 4096;

struct Search {
  int depth = 0;
  int entriesLeft = kMostEntries;
};

bool EverythingBelowInUserTree(const ShellRun& run, const std::string& directory, Search& search);

// An entry that is read lies in the tree; a directory that is read whole (readsDirectories),
// with everything below it.
bool EntryInUserTree(const ShellRun& run, const std::string& entry, bool isDirectory, bool readsDirectories,
                     Search& search) {
  if (!InUserTree(run, entry)) return false;
  return !readsDirectories || !isDirectory || EverythingBelowInUserTree(run, entry, search);
}

bool EverythingBelowInUserTree(const ShellRun& run, const std::string& directory, Search& search) {
  if (search.depth >= kDeepestSearch) return false;
  ++search.depth;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(dos::JoinPath(directory, "*.*"), dos::kAnyFile, rec); error == 0;
       error = dos::FindNext(rec)) {
    if (rec.name == "." || rec.name == "..") continue;
    if (--search.entriesLeft < 0) return false;
    bool isDirectory = (rec.attr & dos::kDirectory) != 0;
    if (!EntryInUserTree(run, dos::JoinPath(directory, rec.name), isDirectory, true, search)) return false;
  }
  --search.depth;
  return true;
}

// A pattern reads what it matches: a host link among the matches may lead out of the tree.
// The "." and ".." a pattern matches are the searched directory's own entries, which DIR lists
// and the other commands pass over: they lead nowhere ("*.*" at the top of the tree is no
// reach for its parent).
bool MatchesInUserTree(const ShellRun& run, const std::string& pattern, const std::string& directory,
                       bool readsDirectories) {
  dos::SearchRec rec;
  for (int error = dos::FindFirst(pattern, dos::kAnyFile, rec); error == 0; error = dos::FindNext(rec)) {
    if (rec.name == "." || rec.name == "..") continue;
    bool isDirectory = (rec.attr & dos::kDirectory) != 0;
    Search search;
    if (!EntryInUserTree(run, directory + rec.name, isDirectory, readsDirectories, search)) return false;
  }
  return true;
}

bool PieceInUserTree(const ShellRun& run, const std::string& piece, bool readsDirectories) {
  std::string directory, name;
  dos::SplitLastName(piece, directory, name);
  Search search;
  if (!dos::HasWildcard(name))
    return EntryInUserTree(run, piece, dos::DirectoryExists(piece), readsDirectories, search);
  return InUserTree(run, directory) && MatchesInUserTree(run, piece, directory, readsDirectories);
}

bool WordInUserTree(const ShellRun& run, const std::string& word, bool readsDirectories) {
  long slash = base::PositionOf(word, "/");
  std::string path = slash == 0 ? word : base::TextFrom(word, 1, slash - 1);
  while (!path.empty()) {
    std::string piece = base::TextBefore(path + "+", "+");
    path = base::TextAfter(path, "+");
    if (!piece.empty() && !PieceInUserTree(run, piece, readsDirectories)) return false;
  }
  return true;
}

// A program reads a word as a whole path, a path glued to an option ("-oNAME", "-o=NAME",
// "/oNAME", "--out=NAME") from wherever the option's letters end, and a drive path in any word
// ("X=D:FILE") from its drive letter on.
bool ProgramWordInUserTree(const ShellRun& run, const std::string& word) {
  if (!PieceInUserTree(run, word, true)) return false;
  bool option = word.front() == '-' || word.front() == '/';
  for (size_t at = 1; at < word.size(); ++at) {
    bool drivePath = at + 1 < word.size() && word[at + 1] == ':';
    if (option || drivePath) {
      if (!PieceInUserTree(run, base::TextFrom(word, static_cast<long>(at) + 1, base::kMaxText), true)) return false;
    }
  }
  return true;
}

// FIND's string ends at its closing quote, and a file name may follow it at once
// ("FIND "X"FILE"): the text after a word's last quote is a word of its own.
bool FindWordInUserTree(const ShellRun& run, const std::string& word) {
  size_t quote = word.rfind('"');
  if (quote == std::string::npos) return true;
  return WordInUserTree(run, base::TextFrom(word, static_cast<long>(quote) + 2, base::kMaxText), false);
}

}  // namespace

bool EveryWordInUserTree(const ShellRun& run, const std::string& words, bool readsDirectories) {
  std::string rest = words;
  for (std::string word = base::NextWord(rest); !word.empty(); word = base::NextWord(rest)) {
    if (!WordInUserTree(run, word, readsDirectories)) return false;
  }
  return true;
}

namespace {

// The layer resolves "." and ".." by the text before it looks at the host, so the places that
// the shorter texts of a path name lead down to where the whole path leads: the first one that
// resolves (its last name may be missing) is where the path goes.
bool CdTargetInUserTree(const ShellRun& run, const std::string& path) {
  std::string judged = path;
  std::string canonical;
  while (dos::CanonicalPath(judged, canonical) == dos::kPathNotFound) {
    std::string directory, name;
    dos::SplitLastName(judged, directory, name);
    if (directory.empty()) return false;
    judged = name.empty() ? directory.substr(0, directory.size() - 1) : directory;
  }
  return InUserTree(run, judged);
}

}  // namespace

bool CdTargetsInUserTree(const ShellRun& run, const std::string& words) {
  std::string rest = words;
  for (std::string word = base::NextWord(rest); !word.empty(); word = base::NextWord(rest)) {
    std::string path = base::Contains(word, "/") ? base::TextBefore(word, "/") : word;
    if (!path.empty() && !CdTargetInUserTree(run, path)) return false;
  }
  return true;
}

std::string ChildArguments(const std::string& word, const std::string& tail) {
  std::string arguments = base::TextFrom(ChildCommandLine(word, tail), 5, base::kMaxText);
  base::NextWord(arguments);  // the command word itself
  return arguments;
}

bool ChildArgumentsInUserTree(const ShellRun& run, const std::string& word, const std::string& tail,
                              ArgumentReader reader) {
  std::string arguments = ChildArguments(word, tail);
  // COPY reads every file of a directory it is given, and COMP the file of the first one's
  // name in it; the other commands list a directory. A program may read its whole words as
  // directories (below).
  std::string verb = base::UpperText(word);
  if (!EveryWordInUserTree(run, arguments, verb == "COPY" || verb == "COMP")) return false;
  for (std::string w = base::NextWord(arguments); !w.empty(); w = base::NextWord(arguments)) {
    if (verb == "FIND" && !FindWordInUserTree(run, w)) return false;
    if (reader == ArgumentReader::program && !ProgramWordInUserTree(run, w)) return false;
  }
  return true;
}

}  // namespace shell
