// Starting a child program with a command tail and waiting for its exit code.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/confinement.h"
#include "platform/dos/error.h"
#include "platform/dos/owned_fd.h"

namespace dos {

// A child killed by a signal ends with this plus the signal number as its exit code.
constexpr int kKilledBySignal = 128;

// Standard handles of a child: DOS paths, "NUL" for the null device, empty for the parent's own.
struct Redirection {
  std::string input;
  std::string output;
  bool appendOutput = false;
};

// Runs the program at a DOS path directly (never through a shell) with the tail split at
// blanks as its arguments, in the current DOS directory, with the environment and drive
// mappings passed on. Returns a DOS error when it cannot be started (2 when the program file
// is missing); otherwise 0 and the child's exit code. A child's change of directory is seen
// here afterwards.
// With a confinement record the child runs confined as the record says (platform/dos/
// confinement.h), every process it starts is killed once it ends (even one that left its
// session), and the record tells what stopped it.
DosError Exec(std::string_view program, std::string_view commandTail, int& exitCode,
              const Redirection& redirection = {}, Confinement* confinement = nullptr);

// As Exec, with what the child writes to standard output gathered into output (the
// redirection's output is not used).
DosError ExecCapturingOutput(std::string_view program, std::string_view commandTail, int& exitCode, std::string& output,
                             const Redirection& redirection = {});

// A child started with its standard output into a pipe, read while it runs.
struct RunningChild {
  int pid = -1;
  OwnedFd output;    // the read end of the child's standard output
  OwnedFd handBack;  // the child's change of directory
};

// As Exec, but returns once the child runs (in a process group of its own), with its standard
// output to be read from child.output (ReadSome of platform/dos/link.h) until it ends.
DosError StartChildWithOutput(std::string_view program, std::string_view commandTail, RunningChild& child,
                              const Redirection& redirection = {});

// Waits for a started child to end and gives its exit code (what it still writes is lost).
DosError EndChild(RunningChild& child, int& exitCode);

// Kills a started child and everything in its process group at once; EndChild still follows.
void StopChild(const RunningChild& child);

}  // namespace dos
