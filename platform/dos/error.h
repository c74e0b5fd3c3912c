// DOS error numbers and the one fatal I/O exit shared by every program.
#pragma once

#include <string_view>

namespace dos {

enum [[nodiscard]] DosError : int{
    kOk = 0,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidFormat = 11,
    kInvalidDrive = 15,
    kCurrentDirectory = 16,  // an attempt to remove the current directory
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kGeneralFailure = 31,
    kSharingViolation = 32,  // another program holds the file's lock
    kHandleEof = 38,         // a read ended before the record was complete
    kDiskFull = 39,
};

// Short English text for a DOS error number, as in "Runtime error 3: path not found".
std::string_view ErrorText(int error);

// Maps a host errno value to the DOS error number the programs see.
DosError ErrorFromHost(int hostErrno);

// Where the fatal report goes: the console's error stream, or standard output for programs
// whose only reader is the remote user.
enum class FatalOutput { StandardError, StandardOutput };
void SetFatalOutput(FatalOutput output);

// What a failed operation used, noted by the layer where it fails: the full DOS path (or the
// variable) with the error. A later fatal report of that same error names it.
void NoteFailure(int error, std::string_view what);
// What the last noted failure used, when it is of this error; "" otherwise.
std::string_view NotedFailure(int error);

// Stops the program: one line "Runtime error N: text" and exit code N, with ": what" that the
// failed operation of that error used. Nothing is rolled back.
[[noreturn]] void FatalIoError(int error);
// The same line with a hint after the text: "Runtime error N: text: detail".
[[noreturn]] void FatalIoError(int error, std::string_view detail);

// Drops an error the caller may meet and need not act on; reason tells the reader why, so that
// every dropped result is visible where it is dropped.
inline void IgnoreError(DosError, std::string_view /*reason*/) {}

// The usual guard around an operation whose failure the program does not handle itself.
inline void Check(int error) {
  if (error != kOk) FatalIoError(error);
}

}  // namespace dos
