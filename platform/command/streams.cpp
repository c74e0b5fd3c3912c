/*
 * Routes an internal command's text to and from the console, a redirected file or nothing, through
 * one shared state. OpenStreams sets that state and so has to come first; Out and InLine look it
 * up on each call, and CloseStreams closes the files and puts the state back. Out returns no
 * error: a failed write is held in the state and comes to light only through CloseStreams.
 */
#include "platform/command/streams.h"

#include "platform/command/messages.h"
#include "platform/dos/console.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace command {

namespace {

enum class Sink { console, file, nowhere };
enum class Source { console, file, nothing };

struct Streams {
  Sink sink = Sink::console;
  Source source = Source::console;
  dos::DosFile output;
  dos::DosFile input;
  int writeError = dos::kOk;
};

Streams streams;

bool IsNul(std::string_view name) { return dos::SameNameIgnoringCase(name, "NUL"); }

}  // namespace

int OpenStreams(const dos::Redirection& redirection) {
  if (!redirection.input.empty()) {
    if (IsNul(redirection.input)) {
      streams.source = Source::nothing;
    } else {
      if (int error = dos::OpenFile(redirection.input, dos::OpenMode::Read, streams.input)) return error;
      // Set only once the open has succeeded, so CloseStreams does not close an input that was
      // never opened.
      streams.source = Source::file;
    }
  }
  if (!redirection.output.empty()) {
    if (IsNul(redirection.output)) {
      streams.sink = Sink::nowhere;
    } else {
      int error = redirection.appendOutput ? dos::AppendFile(redirection.output, streams.output)
                                           : dos::CreateFile(redirection.output, streams.output);
      if (error != dos::kOk) return error;
      streams.sink = Sink::file;
    }
  }
  return dos::kOk;
}

int CloseStreams() {
  if (streams.source == Source::file)
    dos::IgnoreError(dos::CloseFile(streams.input), "only read: its close loses nothing");
  int error = streams.writeError;
  if (streams.sink == Sink::file) {
    int closeError = dos::CloseFile(streams.output);
    // A failed write comes before a failed close, so the error returned is the earliest one.
    if (error == dos::kOk) error = closeError;
  }
  // Back to the console on both sides with no error held, or the next command would inherit this
  // redirection.
  streams = Streams{};
  return error;
}

void Out(std::string_view text) {
  switch (streams.sink) {
    case Sink::console: dos::WriteOut(text); break;
    case Sink::file:
      // After the first failure further text is dropped, which keeps that first error from being
      // overwritten.
      if (streams.writeError == dos::kOk) streams.writeError = dos::WriteText(streams.output, text);
      break;
    case Sink::nowhere: break;
  }
}

void OutLine(std::string_view text) {
  Out(text);
  Out("\r\n");
}

bool InLine(std::string& line) {
  switch (streams.source) {
    case Source::console: return dos::ReadInputLine(line);
    case Source::file: return dos::ReadLine(streams.input, line);
    case Source::nothing: return false;
  }
  return false;
}

dos::DosFile* InputFile() { return streams.source == Source::file ? &streams.input : nullptr; }

bool ReadsItsOwnOutput(const dos::DosFile* file) {
  if (streams.sink != Sink::file) return false;
  if (file == nullptr) return streams.source == Source::file && dos::SameOpenFile(streams.input, streams.output);
  return dos::SameOpenFile(*file, streams.output);
}

bool OpenToRead(const std::string& name, dos::DosFile& file) {
  if (int error = dos::OpenFile(name, dos::OpenMode::Read, file)) {
    ShowError(error == dos::kFileNotFound ? FileNotFoundText(name) : std::string(ErrorMessage(error)));
    return false;
  }
  // The comparison takes open files, not names, so the file is opened first and closed again when
  // refused.
  if (ReadsItsOwnOutput(&file)) {
    dos::IgnoreError(dos::CloseFile(file), "refused before a byte was read");
    ShowError(kCopiedOntoItself);
    return false;
  }
  return true;
}

}  // namespace command
