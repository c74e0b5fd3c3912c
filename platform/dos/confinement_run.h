// The parts of a confined run that the layer's child start uses (platform/dos/exec.cpp).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <vector>

#include "platform/dos/confinement.h"
#include "platform/dos/error.h"
#include "platform/dos/owned_fd.h"

namespace dos {

// What the parent prepares before the start: the kernel ruleset (when asked for) and the
// kernel's count of processes for the run's user.
struct PreparedConfinement {
  OwnedFd ruleset;
  long processLimit = 0;
};

// Builds the ruleset; returns a DOS error when kernel rules are asked for and the kernel
// cannot give them.
DosError PrepareConfinement(const Confinement& confinement, PreparedConfinement& prepared);

// In the child, between fork and exec (async-signal-safe calls only): takes on the limits
// and the ruleset. Returns 0 or the host error.
int ConfineChild(const Confinement& confinement, const PreparedConfinement& prepared);

// The processes a confined run started are all the processes that descend from this one
// through a child it had not before: while the reaper lives this process is the reaper of
// their orphans, so even one that left its parent's session stays among them.
struct RunReaper {
  RunReaper();
  ~RunReaper();
  RunReaper(const RunReaper&) = delete;
  RunReaper& operator=(const RunReaper&) = delete;
  int wasReaper = 0;
  std::vector<pid_t> earlierChildren;
};

// The processes of the run now (ended ones not yet reaped too).
std::vector<pid_t> RunProcesses(const RunReaper& reaper);

// Kills every process of the run once, reaping none.
void KillRunProcesses(const RunReaper& reaper);

// Kills and reaps every process of the run, until none is left.
void EndWhatTheRunLeft(const RunReaper& reaper);

// What stopped a run that ended by itself, by its exit code and what it used.
Stop StopOfEnd(const Confinement& confinement, int exitCode, const struct rusage& usage);

}  // namespace dos
