// BRVDOS's program-wide values of one run, set during start-up, and its exit codes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shell {

// Every text of the shell holds at most 128 characters.
constexpr size_t kShellText = 128;

// The dialogue's current directory between runs; one for the whole host.
constexpr const char* kStateFile = "C:\\BRAVLIN\\@@DIR";

enum ShellExit : int {
  kDialogueEnded = 0,
  kDialogueOpened = 1,
  kHostCommand = 3,
  kLineHandled = 4,
  kNoHostConfiguration = 16,
};

// The bounds of every run that starts a program, each set by its BRAVLIN.CFG key
// (shell/bounds.h); sizes in megabytes.
struct RunBounds {
  long cpuSeconds = 30;
  long wallSeconds = 60;
  long memoryMegabytes = 256;
  long fileMegabytes = 16;
  long processes = 64;
  long treeMegabytes = 64;  // the whole user tree, above which nothing more is written
  // Commands that start programs are refused where the kernel cannot confine them.
  bool kernelRequired = false;
};

struct ShellRun {
  std::string startDirectory;
  std::string userDirectory;
  // Where the user directory really lies (drive, links followed), for the confinement test;
  // empty when it cannot be resolved, and then no path lies in the tree.
  std::string userTree;
  std::string helpFile;
  std::string userCall;
  std::string modeText;
  std::string commandLine;
  RunBounds bounds;
  // The BRAVLIN.CFG lines whose values were no bounds, said at the opening of a dialogue.
  std::vector<std::string> settingFaults;
};

}  // namespace shell
