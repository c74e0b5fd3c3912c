// The parts of a confined run that the layer's child start uses (platform/dos/exec.cpp).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <vector>

#include "platform/dos/confinement.h"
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
int PrepareConfinement(const Confinement& confinement, PreparedConfinement& prepared);

// In the child, between fork and exec (async-signal-safe calls only): takes on the limits
// and the ruleset. Returns 0 or the host error.
int ConfineChild(const Confinement& confinement, const PreparedConfinement& prepared);

// The processes of a process group now.
long ProcessesInGroup(pid_t group);

// While it lives, this process is the reaper of the orphans of its descendants; it knows the
// children this process had before.
struct OrphanReaper {
  OrphanReaper();
  ~OrphanReaper();
  OrphanReaper(const OrphanReaper&) = delete;
  OrphanReaper& operator=(const OrphanReaper&) = delete;
  int wasReaper = 0;
  std::vector<pid_t> earlierChildren;
};

// Kills the process group and every child of this process that came after the reaper's start,
// until none is left.
void EndWhatTheRunLeft(pid_t group, const OrphanReaper& reaper);

// What stopped a run that ended by itself, by its exit code and what it used.
Stop StopOfEnd(const Confinement& confinement, int exitCode, const struct rusage& usage);

}  // namespace dos
