#include "shell/screening.h"

#include "base/text.h"
#include "base/words.h"
#include "shell/confinement.h"
#include "shell/hostfiles.h"

namespace shell {

namespace {

constexpr const char* kDirMessage = "ERROR: DIR with invalid argument.";
constexpr const char* kCopyMessage = "ERROR: COPY with invalid arguments.";
constexpr const char* kElementsMessage = "ERROR: Invalid attempt to access non authorized elements.";
constexpr const char* kRedirectionMessage = "ERROR: Redirection not allowed.";
constexpr const char* kTargetMessage = "ERROR: Not authorized to target directory.";

// The user directory without its drive letter and colon: what a root-relative path must hold.
std::string UserPath(const ShellRun& run) { return base::TextFrom(DosUserDirectory(run), 3, base::kMaxText); }

bool ForeignAbsolute(const ShellRun& run, const std::string& word) {
  return base::Contains(word, ":\\") && !base::Contains(base::UpperText(word), DosUserDirectory(run));
}

bool ForeignRootRelative(const ShellRun& run, const std::string& word) {
  bool rootRelative = base::StartsWith(word, "\\") || base::Contains(word, "+\\");
  return rootRelative && !base::Contains(base::UpperText(word), UserPath(run));
}

// Whether any word of the tail (as NextWord splits it) fails a test: one permitted path does
// not clear another argument.
template <typename Test>
bool AnyWord(const std::string& tail, Test fails) {
  std::string rest = tail;
  for (std::string word = base::NextWord(rest); !word.empty(); word = base::NextWord(rest)) {
    if (fails(word)) return true;
  }
  return false;
}

bool CopyFileWordAllowed(const ShellRun& run, const std::string& word) {
  return !base::Contains(word, "..") && !ForeignAbsolute(run, word) && !ForeignRootRelative(run, word);
}

}  // namespace

bool CopyArgumentsAllowed(const ShellRun& run, const std::string& tail) {
  std::string source, target;
  int stage = 1;
  std::string rest = tail;
  while (!rest.empty()) {
    std::string word = base::UpperText(base::NextWord(rest));
    if (word == "/A" || word == "/B") continue;
    if (stage == 1) {
      source = word;
      stage = 2;
    } else if (stage == 2) {
      target = word;
      stage = 3;
    }
  }
  return CopyFileWordAllowed(run, source) && CopyFileWordAllowed(run, target);
}

std::string ScreeningMessage(const ShellRun& run, const std::string& word, const std::string& verb,
                             const std::string& tail, ArgumentReader reader) {
  if (verb == "DIR" && base::Contains(base::UpperText(tail), "/P")) return kDirMessage;
  if (verb == "COPY" && !CopyArgumentsAllowed(run, tail)) return kCopyMessage;
  if (base::Contains(verb, ":") && !base::Contains(verb, DosUserDirectory(run))) return kElementsMessage;
  if (base::Contains(tail, "|") || base::Contains(tail, ">") || base::Contains(tail, "<")) return kRedirectionMessage;
  if (AnyWord(tail, [&](const std::string& w) { return ForeignAbsolute(run, w) || ForeignRootRelative(run, w); })) {
    return kTargetMessage;
  }
  // A CD is judged before it runs, so that its answer is the same whether a directory outside
  // exists or not (the command processor would say "Invalid directory" for one that does not).
  if (verb == "CD" && !CdTargetsInUserTree(run, ChildArguments(word, tail))) return kCdMessage;
  if (verb != "CD" && AnyWord(tail, [](const std::string& w) { return base::Contains(w, ".."); }))
    return kTargetMessage;
  if (verb != "CD" && !ChildArgumentsInUserTree(run, word, tail, reader)) return kTargetMessage;
  if (verb == "COPY" && CopyMayWriteHostFile(run, ChildArguments(word, tail))) return kTargetMessage;
  return "";
}

}  // namespace shell
