#include "shell/confinement.h"

#include "common/routines.h"
#include "common/text.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "shell/command_processor.h"

bool InUserTree(const ShellRun& run, const std::string& dosPath) {
  std::string canonical;
  if (run.userTree.empty() || dos::CanonicalPath(dosPath, canonical) != 0) return false;
  if (canonical == run.userTree) return true;
  std::string below = run.userTree.back() == '\\' ? run.userTree : run.userTree + "\\";
  return StartsWith(canonical, below);
}

namespace {

bool HasWildcard(const std::string& text) { return Contains(text, "*") || Contains(text, "?"); }

// A pattern reads what it matches: a host link among the matches may lead out of the tree.
bool MatchesInUserTree(const ShellRun& run, const std::string& pattern, const std::string& directory) {
  dos::SearchRec rec;
  for (int error = dos::FindFirst(pattern, dos::kAnyFile, rec); error == 0; error = dos::FindNext(rec)) {
    if (!InUserTree(run, directory + rec.name)) return false;
  }
  return true;
}

bool PieceInUserTree(const ShellRun& run, const std::string& piece) {
  std::string directory, name;
  dos::SplitLastName(piece, directory, name);
  if (!HasWildcard(name)) return InUserTree(run, piece);
  return InUserTree(run, directory) && MatchesInUserTree(run, piece, directory);
}

bool WordInUserTree(const ShellRun& run, const std::string& word) {
  size_t slash = Pos("/", word);
  std::string path = slash == 0 ? word : TextFrom(word, 1, static_cast<long>(slash) - 1);
  while (!path.empty()) {
    std::string piece = TextBefore(path + "+", "+");
    path = TextAfter(path, "+");
    if (!piece.empty() && !PieceInUserTree(run, piece)) return false;
  }
  return true;
}

// A program reads a word as a whole path, and a path glued to an option ("-dD:X", "/O=D:X")
// from its drive letter on; a glued root-relative or parent path cannot pass the whole-word
// test (its directories do not exist) or the ".." test.
bool ProgramWordInUserTree(const ShellRun& run, const std::string& word) {
  if (!PieceInUserTree(run, word)) return false;
  for (size_t colon = 2; colon < word.size(); ++colon) {
    if (word[colon] != ':') continue;
    if (!PieceInUserTree(run, TextFrom(word, static_cast<long>(colon), kMaxText))) return false;
  }
  return true;
}

}  // namespace

bool EveryWordInUserTree(const ShellRun& run, const std::string& words) {
  std::string rest = words;
  for (std::string word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
    if (!WordInUserTree(run, word)) return false;
  }
  return true;
}

std::string ChildArguments(const std::string& word, const std::string& tail) {
  std::string arguments = TextFrom(ChildCommandLine(word, tail), 5, kMaxText);
  NextWord(arguments);  // the command word itself
  return arguments;
}

bool ChildArgumentsInUserTree(const ShellRun& run, const std::string& word, const std::string& tail,
                              ArgumentReader reader) {
  std::string arguments = ChildArguments(word, tail);
  if (!EveryWordInUserTree(run, arguments)) return false;
  if (reader == ArgumentReader::commandProcessor) return true;
  for (std::string w = NextWord(arguments); !w.empty(); w = NextWord(arguments)) {
    if (!ProgramWordInUserTree(run, w)) return false;
  }
  return true;
}
