// Holding what a program starts: resource limits that the child takes on before it runs the
// program, a wall-clock bound that the parent keeps, and a Landlock ruleset with which the
// kernel holds the child and everything it starts to the folders it may use. The parent stays
// as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// What stopped a confined run: the parent's bounds (wall time, processes), or a limit the run
// met, as its end shows (a kill for processor time or file size, a failing end near the
// memory limit).
enum class Stop { none, processorTime, wallTime, memory, fileSize, processes };

struct Confinement {
  // Each limit holds for every process of the run; 0 sets none.
  long cpuSeconds = 0;
  long wallSeconds = 0;      // the whole run, kept by the parent
  uint64_t memoryBytes = 0;  // address space
  uint64_t fileBytes = 0;    // the largest file written
  long processes = 0;        // at once, in the run
  // With kernelRules, the run may read, write, make and remove anything beneath the DOS
  // directories of writableTrees, read and execute beneath the DOS paths of readableTrees
  // (folders or programs) and of the host's system folders, and nothing else; it may not bind
  // or connect a TCP socket nor signal a process outside the run, where the kernel offers that.
  bool kernelRules = false;
  std::vector<std::string> writableTrees;
  std::vector<std::string> readableTrees;
  // Set by the run.
  Stop stopped = Stop::none;
};

// The version (ABI) of the kernel's Landlock, asked once; 0 when the kernel offers none.
int KernelConfinementVersion();

}  // namespace dos
