#include "shell/hostfiles.h"

#include <vector>

#include "base/text.h"
#include "base/words.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "shell/confinement.h"
#include "shell/dialogue_directory.h"

namespace shell {

namespace {

const char* const kStartDirectoryFiles[] = {"BRAVLIN.CFG", "BRVDOS.HLP"};
constexpr const char* kMarkerExtension = "DOS";

bool SamePlace(const std::string& dosPath, const std::string& otherPath) {
  std::string one, two;
  return dos::CanonicalPath(dosPath, one) == 0 && dos::CanonicalPath(otherPath, two) == 0 &&
         dos::SameNameIgnoringCase(one, two);
}

// The layer drops the dots that end a name, as DOS does: "BRAVLIN.CFG." is that file.
std::string WithoutEndingDots(const std::string& name) {
  std::string stripped = name;
  while (stripped.size() > 1 && stripped.back() == '.') stripped.pop_back();
  return stripped;
}

// A name, or a pattern, that is or could become the host file: a wildcard target gives its
// own letters and those of the source, so a pattern is judged by what it could match.
bool NameMayBe(const std::string& typed, const std::string& hostName) {
  std::string name = WithoutEndingDots(typed);
  return dos::SameNameIgnoringCase(name, hostName) || (dos::HasWildcard(name) && dos::MatchesPattern(hostName, name));
}

// A marker file is any NAME.DOS: a pattern may give one when its extension matches DOS.
bool NameMayBeMarkerFile(const std::string& typed) {
  std::string name = WithoutEndingDots(typed);
  std::string extension =
      base::Contains(name, ".") ? base::TextFrom(name, static_cast<long>(name.rfind('.')) + 2, base::kMaxText) : "";
  return dos::HasWildcard(extension) ? dos::MatchesPattern(kMarkerExtension, extension)
                                     : dos::SameNameIgnoringCase(extension, kMarkerExtension);
}

bool MayBeHostFileThere(const ShellRun& run, const std::string& directory, const std::string& name) {
  if (SamePlace(directory, run.startDirectory)) {
    for (const char* hostName : kStartDirectoryFiles) {
      if (NameMayBe(name, hostName)) return true;
    }
    if (NameMayBeMarkerFile(name)) return true;
  }
  std::string stateDirectory, stateName;
  dos::SplitLastName(kStateFile, stateDirectory, stateName);
  return SamePlace(directory, stateDirectory) && NameMayBe(name, stateName);
}

// Whether a name written into a directory could be a host file: there, or where a host link
// of that name leads (an append writes through it).
bool MayBeHostFile(const ShellRun& run, const std::string& directory, const std::string& name) {
  if (MayBeHostFileThere(run, directory, name)) return true;
  std::string canonical, canonicalDirectory, canonicalName;
  if (dos::HasWildcard(name) || dos::CanonicalPath(dos::JoinPath(directory, name), canonical) != 0) return false;
  dos::SplitLastName(canonical, canonicalDirectory, canonicalName);
  return MayBeHostFileThere(run, canonicalDirectory, canonicalName);
}

// COPY's file words as the command processor groups them: each word's path before its first
// "/", split at "+"; a word that starts with "+", or follows one that ends with it, joins the
// word before. The first group holds the sources, the second (when there is one) the target.
std::vector<std::vector<std::string>> CopyGroups(const std::string& tail) {
  std::vector<std::vector<std::string>> groups;
  bool joinNext = false;
  std::string rest = tail;
  for (std::string word = base::NextWord(rest); !word.empty(); word = base::NextWord(rest)) {
    std::string path = base::Contains(word, "/") ? base::TextBefore(word, "/") : word;
    if (path.empty()) continue;
    if (groups.empty() || !(joinNext || path.front() == '+')) groups.push_back({});
    joinNext = path.back() == '+';
    while (!path.empty()) {
      std::string piece = base::Contains(path, "+") ? base::TextBefore(path, "+") : path;
      path = base::TextAfter(path, "+");
      if (!piece.empty()) groups.back().push_back(piece);
    }
    if (groups.back().empty()) groups.pop_back();
  }
  return groups;
}

// The names the sources give their copies: a pattern gives each file it matches, a
// directory each file in it.
std::vector<std::string> SourceNames(const std::vector<std::string>& sources) {
  std::vector<std::string> names;
  for (const std::string& source : sources) {
    std::string directory, name;
    dos::SplitLastName(source, directory, name);
    std::string pattern = source;
    if (dos::DirectoryExists(source)) {
      pattern = dos::JoinPath(source, "*.*");
    } else if (!dos::HasWildcard(name)) {
      names.push_back(name);
      continue;
    }
    dos::SearchRec rec;
    for (int error = dos::FindFirst(pattern, dos::kArchive, rec); error == 0; error = dos::FindNext(rec)) {
      names.push_back(rec.name);
    }
  }
  return names;
}

bool AnyMayBeHostFile(const ShellRun& run, const std::string& directory, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (MayBeHostFile(run, directory, name)) return true;
  }
  return false;
}

}  // namespace

// Without a target the copies go into the current directory under their own names; a target
// directory receives them so; a target file, or a pattern, names what is written.
bool CopyMayWriteHostFile(const ShellRun& run, const std::string& tail) {
  std::vector<std::vector<std::string>> groups = CopyGroups(tail);
  if (groups.empty()) return false;
  std::vector<std::string> names = SourceNames(groups.front());
  if (groups.size() == 1) return AnyMayBeHostFile(run, CurrentDirectory(), names);
  const std::string& target = groups[1].front();
  if (dos::DirectoryExists(target)) return AnyMayBeHostFile(run, target, names);
  std::string directory, name;
  dos::SplitLastName(target, directory, name);
  return MayBeHostFile(run, directory.empty() ? CurrentDirectory() : directory, name);
}

bool TransferNamesHostFile(const ShellRun& run, const std::string& tail) {
  std::string rest = tail;
  for (std::string word = base::NextWord(rest); !word.empty(); word = base::NextWord(rest)) {
    if (MayBeHostFile(run, CurrentDirectory(), word)) return true;
  }
  return false;
}

}  // namespace shell
