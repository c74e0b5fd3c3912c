// FIND: the lines of files, or of standard input, that hold a string; /V those that do not,
// /C their number, /N with line numbers, /I in any letter case.
#include <algorithm>

#include "base/text.h"
#include "platform/command/findargs.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace command {

namespace {

// A line longer than this is not held: it is searched piece by piece and, when it is shown,
// read again from where it starts.
constexpr size_t kHeldLine = 1 << 20;

// One line of a source: its text, or, for a line too long to hold, where it lies in its file
// and whether it holds the string.
struct SourceLine {
  std::string text;
  bool held = true;
  bool holds = false;
  uint64_t start = 0;
  uint64_t length = 0;
  uint64_t after = 0;  // the position after its line end
};

bool Holds(const FindRequest& request, const std::string& line) {
  if (!request.ignoreCase) return base::Contains(line, request.text);
  return base::Contains(base::UpperCase(line), base::UpperCase(request.text));
}

// The lines of one file, or of standard input when file is null; a text ends at its
// end-of-file mark.
struct LineSource {
  dos::DosFile* file = nullptr;
  bool ended = false;

  bool Next(const FindRequest& request, SourceLine& line) {
    line.held = true;
    if (ended) return false;
    if (file == nullptr) {
      if (!InLine(line.text)) return false;
    } else {
      bool lineEnded = false;
      if (!dos::ReadLinePiece(*file, line.text, kHeldLine, lineEnded)) return false;
      bool whole = lineEnded || line.text.size() < kHeldLine || base::Contains(line.text, base::kEndOfFileMark);
      if (!whole && ScanLongLine(request, line)) return true;
      if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    }
    if (base::CutAtEndOfFileMark(line.text)) {
      ended = true;
      return !line.text.empty();
    }
    return true;
  }

  // The rest of a line whose first kHeldLine bytes are in line.text, read piece by piece as
  // Next would read it whole: a CR before its end is dropped, an end-of-file mark ends it and
  // the text. False, with the whole line in line.text, where the file cannot be read again
  // from a position (a pipe).
  bool ScanLongLine(const FindRequest& request, SourceLine& line) {
    uint64_t here = 0;
    if (dos::FilePosition(*file, here) != dos::kOk) {
      std::string rest;
      bool lineEnded = false;
      dos::ReadLinePiece(*file, rest, std::string::npos, lineEnded);
      line.text += rest;
      return false;
    }
    line.start = here - line.text.size();
    std::string needle = request.ignoreCase ? base::UpperCase(request.text) : request.text;
    size_t keep = needle.empty() ? 0 : needle.size() - 1;
    std::string piece = std::move(line.text);
    std::string tail;  // the end of the line so far, where a match may begin
    uint64_t length = 0;
    bool holds = false, heldCr = false, last = false;
    for (;;) {
      // piece goes on from the line so far, a CR held back from its end in front.
      size_t mark = piece.find(base::kEndOfFileMark);
      if (mark != std::string::npos) {
        piece.resize(mark);
        ended = last = true;
      } else if (!piece.empty() && piece.back() == '\r') {
        piece.pop_back();
        heldCr = !last;
      }
      length += piece.size();
      if (!holds) {
        std::string window = tail + (request.ignoreCase ? base::UpperCase(piece) : piece);
        holds = base::Contains(window, needle);
        tail = window.substr(window.size() - std::min(keep, window.size()));
      }
      if (last) break;
      bool lineEnded = false;
      std::string next;
      last = !dos::ReadLinePiece(*file, next, kHeldLine, lineEnded) || lineEnded || next.size() < kHeldLine;
      piece = heldCr ? "\r" + next : next;
      heldCr = false;
    }
    line.text.clear();
    line.held = false;
    line.holds = holds;
    line.length = length;
    return dos::FilePosition(*file, line.after) == dos::kOk;
  }

  // Shows a line that ScanLongLine passed over, read again in pieces.
  void ShowLongLine(const SourceLine& line) {
    std::string piece;
    uint64_t left = line.length;
    bool sound = dos::Seek(*file, line.start) == dos::kOk;
    while (sound && left > 0) {
      size_t want = static_cast<size_t>(std::min<uint64_t>(left, kHeldLine));
      size_t got = 0;
      piece.resize(want);
      sound = dos::ReadBlock(*file, piece.data(), want, got) == dos::kOk && got == want;
      Out(std::string_view(piece).substr(0, got));
      left -= got;
    }
    Out("\r\n");
    // A file that cannot be read on from the line's end ends here, rather than read on from
    // wherever the failure left it.
    if (dos::Seek(*file, line.after) != dos::kOk) ended = true;
  }
};

// Shows the lines that count and gives their number.
uint64_t SearchLines(const FindRequest& request, LineSource& source) {
  uint64_t count = 0, number = 0;
  SourceLine line;
  while (source.Next(request, line)) {
    ++number;
    bool holds = line.held ? Holds(request, line.text) : line.holds;
    if (holds == request.invert) continue;
    ++count;
    if (request.countOnly) continue;
    std::string shownNumber = request.numbers ? "[" + std::to_string(number) + "]" : "";
    if (line.held) {
      OutLine(shownNumber + line.text);
    } else {
      Out(shownNumber);
      source.ShowLongLine(line);
    }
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
    LineSource input{InputFile()};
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
    found += count;
  }
  return found > 0 ? kExitOk : kExitFailed;
}

}  // namespace command
