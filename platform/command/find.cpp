// FIND: the lines of files, or of standard input, that hold a string; /V those that do not,
// /C their number, /N with line numbers, /I in any letter case.
#include "common/text.h"
#include "platform/command/findargs.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/file.h"

namespace command {

namespace {

// The lines of one file, or of standard input when file is null; a text ends at its
// end-of-file mark.
struct LineSource {
  dos::DosFile* file = nullptr;
  bool ended = false;

  bool Next(std::string& line) {
    if (ended) return false;
    bool got = file != nullptr ? dos::ReadLine(*file, line) : InLine(line);
    if (!got) return false;
    if (CutAtEndOfFileMark(line)) {
      ended = true;
      return !line.empty();
    }
    return true;
  }
};

bool Holds(const FindRequest& request, const std::string& line) {
  if (!request.ignoreCase) return Contains(line, request.text);
  return Contains(UpperCase(line), UpperCase(request.text));
}

// Shows the lines that count and gives their number.
uint64_t SearchLines(const FindRequest& request, LineSource& source) {
  uint64_t count = 0, number = 0;
  std::string line;
  while (source.Next(line)) {
    ++number;
    if (Holds(request, line) == request.invert) continue;
    ++count;
    if (request.countOnly) continue;
    OutLine(request.numbers ? "[" + std::to_string(number) + "]" + line : line);
  }
  return count;
}

}  // namespace

int Find(const std::string& args) {
  FindRequest request;
  std::string bad;
  switch (ReadFindRequest(args, request, bad)) {
    case FindProblem::missingString: ShowError(kRequiredParameterMissing); return kExitFailed;
    case FindProblem::badFormat: ShowError(kParameterFormat); return kExitFailed;
    case FindProblem::badSwitch: ShowError(InvalidSwitchText(bad)); return kExitFailed;
    case FindProblem::none: break;
  }
  uint64_t found = 0;
  if (request.files.empty()) {
    if (ReadsItsOwnOutput(nullptr)) {
      ShowError(kCopiedOntoItself);
      return kExitFailed;
    }
    LineSource input;
    found = SearchLines(request, input);
    if (request.countOnly) OutLine(std::to_string(found));
  }
  for (const std::string& name : request.files) {
    dos::DosFile file;
    if (!OpenToRead(name, file)) continue;
    OutLine("");
    LineSource source{&file};
    if (!request.countOnly) OutLine("---------- " + name);
    uint64_t count = SearchLines(request, source);
    if (request.countOnly) OutLine("---------- " + name + ": " + std::to_string(count));
    dos::CloseFile(file);
    found += count;
  }
  return found > 0 ? kExitOk : kExitFailed;
}

}  // namespace command
