// BRVDOS's program-wide values of one run, set during start-up, and its exit codes.
#pragma once

#include <cstddef>
#include <string>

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
};
