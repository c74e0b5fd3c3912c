// COPY: files to a file or a directory, "+" joining sources into one target, /A and /B, and
// wildcard sources; then "N file(s) copied".
#include <vector>

#include "platform/command/arguments.h"
#include "platform/command/copyplan.h"
#include "platform/command/entries.h"
#include "platform/command/filecopy.h"
#include "platform/command/internal.h"
#include "platform/command/listing.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace command {

namespace {

struct SourceFile {
  std::string path;  // as the user typed its directory, with the name found
  CopyMode mode = CopyMode::unset;
};

struct CopyRun {
  std::vector<SourceFile> files;
  bool listNames = false;  // a wildcard chose the names: each is shown as it is copied
  uint64_t copied = 0;
};

std::string NameOf(const std::string& path) {
  std::string directory, name;
  dos::SplitLastName(path, directory, name);
  return name;
}

std::string HostOf(const std::string& named) {
  dos::ResolvedPath path;
  return dos::ResolvePath(named, path) == dos::kOk ? path.host : std::string();
}

// The files a source names: itself, every match of a wildcard, every file of a directory.
int ExpandSource(const CopyName& source, CopyRun& run) {
  std::string pattern = source.named;
  if (!dos::HasWildcard(pattern) && NamesDirectory(pattern)) pattern = dos::JoinPath(pattern, "*.*");
  if (!dos::HasWildcard(pattern)) {
    dos::ResolvedPath path;
    if (int error = dos::ResolvePath(pattern, path)) return error;
    if (!path.exists) return dos::kFileNotFound;
    if (path.isDirectory) return dos::kAccessDenied;
    run.files.push_back({pattern, source.mode});
    return dos::kOk;
  }
  run.listNames = true;
  std::string directory, mask;
  dos::SplitLastName(pattern, directory, mask);
  std::vector<dos::SearchRec> entries;
  if (int error = SortedEntries(pattern, 0, entries)) return error;
  for (const dos::SearchRec& entry : entries) run.files.push_back({directory + entry.name, source.mode});
  return dos::kOk;
}

// The target of one source file copied on its own.
std::string TargetFor(const CopyPlan& plan, const std::string& sourcePath) {
  std::string name = NameOf(sourcePath);
  if (!plan.hasTarget) return name;
  const std::string& target = plan.target.named;
  if (NamesDirectory(target)) return dos::JoinPath(target, name);
  std::string directory, pattern;
  dos::SplitLastName(target, directory, pattern);
  if (dos::HasWildcard(pattern)) return directory + WildcardTargetName(name, pattern);
  return target;
}

// /A or /B as given; without either, joined files are text and a file copied alone is binary.
bool AsText(CopyMode mode, bool joined) { return mode == CopyMode::ascii || (mode == CopyMode::unset && joined); }

// A text target ends with an end-of-file mark.
bool MarkEnd(const CopyPlan& plan, bool joined) {
  return AsText(plan.hasTarget ? plan.target.mode : CopyMode::unset, joined);
}

void ShowCopyError(int error, const std::string& named) {
  ShowError(error == dos::kFileNotFound ? FileNotFoundText(named) : std::string(ErrorMessage(error)));
}

// Every source into one target, each name shown. The target may be the first source (it gets
// the others appended), never a later one: that would read what is being replaced.
int CopyJoined(const CopyPlan& plan, CopyRun& run) {
  std::string target = TargetFor(plan, run.files.front().path);
  std::string targetHost = HostOf(target);
  std::vector<CopySource> sources;
  for (size_t i = 0; i < run.files.size(); ++i) {
    if (i > 0 && HostOf(run.files[i].path) == targetHost) {
      ShowError(kCopiedOntoItself);
      return dos::kAccessDenied;
    }
    sources.push_back({run.files[i].path, AsText(run.files[i].mode, true)});
  }
  for (const SourceFile& file : run.files) OutLine(file.path);
  int error = WriteCopyTarget(sources, target, MarkEnd(plan, true), false);
  if (error != dos::kOk) {
    ShowCopyError(error, target);
    return error;
  }
  run.copied = 1;
  return dos::kOk;
}

int CopyEach(const CopyPlan& plan, CopyRun& run) {
  for (const SourceFile& file : run.files) {
    std::string target = TargetFor(plan, file.path);
    if (HostOf(target) == HostOf(file.path)) {
      ShowError(kCopiedOntoItself);
      return dos::kAccessDenied;
    }
    if (run.listNames) OutLine(file.path);
    int error = WriteCopyTarget({{file.path, AsText(file.mode, false)}}, target, MarkEnd(plan, false), true);
    if (error != dos::kOk) {
      ShowCopyError(error, target);
      return error;
    }
    ++run.copied;
  }
  return dos::kOk;
}

int CarryOut(const CopyPlan& plan, CopyRun& run) {
  for (const CopyName& source : plan.sources) {
    if (int error = ExpandSource(source, run)) {
      ShowCopyError(error, source.named);
      return error;
    }
  }
  if (run.files.empty()) {
    ShowError(FileNotFoundText(plan.sources.front().named));
    return dos::kFileNotFound;
  }
  // Several sources, or a wildcard onto one file, make one target of them all.
  bool joined = plan.sources.size() > 1 || (run.listNames && plan.hasTarget && !NamesDirectory(plan.target.named) &&
                                            !dos::HasWildcard(NameOf(plan.target.named)));
  return joined ? CopyJoined(plan, run) : CopyEach(plan, run);
}

}  // namespace

int Copy(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "/A /B", arguments.words.size())) return kExitFailed;
  CopyPlan plan;
  std::string extra;
  switch (ReadCopyPlan(arguments, plan, extra)) {
    case CopyPlanProblem::noSource: ShowError(kRequiredParameterMissing); return kExitFailed;
    case CopyPlanProblem::tooMany: ShowError(TooManyParametersText(extra)); return kExitFailed;
    case CopyPlanProblem::none: break;
  }
  CopyRun run;
  int error = CarryOut(plan, run);
  OutLine(CopiedLine(run.copied));
  return error == dos::kOk ? kExitOk : kExitFailed;
}

}  // namespace command
