/*
 * Turns host errno values into DOS error codes, gives those codes their text, and ends the program
 * on a fatal one. One note, shared by the whole program, holds the latest failure's code and
 * detail; the fatal exit adds that detail to its message only when the codes match.
 */
#include "platform/dos/error.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/console.h"

namespace dos {

namespace {

FatalOutput fatalOutput = FatalOutput::StandardError;

// The last failure the layer noted.
struct FailureNote {
  int error = kOk;
  std::string what;
};
FailureNote failureNote;

}  // namespace

std::string_view ErrorText(int error) {
  switch (error) {
    case kFileNotFound: return "file not found";
    case kPathNotFound: return "path not found";
    case kTooManyOpenFiles: return "too many open files";
    case kAccessDenied: return "access denied";
    case kInvalidFormat: return "invalid format";
    case kInvalidDrive: return "invalid drive";
    case kCurrentDirectory: return "attempt to remove the current directory";
    case kNotSameDevice: return "not same device";
    case kNoMoreFiles: return "no more files";
    case kSharingViolation: return "sharing violation";
    case kHandleEof: return "reached end of file";
    case kDiskFull: return "disk full";
    default: return "general failure";
  }
}

// The mapping loses detail: EEXIST and EACCES both become kAccessDenied, so a caller that must
// tell a taken name apart has to test errno first.
DosError ErrorFromHost(int hostErrno) {
  switch (hostErrno) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case ETXTBSY: return kAccessDenied;
    case EXDEV: return kNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENOEXEC: return kInvalidFormat;
    default: return kGeneralFailure;
  }
}

void SetFatalOutput(FatalOutput output) { fatalOutput = output; }

void NoteFailure(int error, std::string_view what) {
  failureNote.error = error;
  failureNote.what = what;
}

// The view points into the note, so the next NoteFailure may invalidate it.
std::string_view NotedFailure(int error) {
  return error != kOk && failureNote.error == error ? std::string_view(failureNote.what) : std::string_view();
}

void FatalIoError(int error) { FatalIoError(error, NotedFailure(error)); }

void FatalIoError(int error, std::string_view detail) {
  std::string line = "Runtime error " + std::to_string(error) + ": " + std::string(ErrorText(error));
  if (!detail.empty()) line += ": ";
  // A path may come from outside (a received name, a request): its control characters never
  // reach a terminal as such.
  for (char c : detail) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  if (fatalOutput == FatalOutput::StandardOutput) {
    WriteOutLine(line);
  } else {
    WriteErrLine(line);
  }
  // Runs exit handlers and static destructors, but no destructors of the callers' local objects.
  std::exit(error);
}

}  // namespace dos
