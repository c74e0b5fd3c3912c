// Computations that the programs spread over the machine's processors.
#pragma once

#include <functional>

#include "base/tasks.h"

namespace dos {

// Runs task(0) ... task(count - 1), each once, on up to kMostThreads threads at once, while
// the calling thread runs `meanwhile` (when given) and then takes the tasks left; returns
// when all have ended. A task may only compute on data of its own: nothing of the layer may
// be used from more than one thread, so layer calls belong in `meanwhile`, which runs on the
// calling thread. A call made from within a task or `meanwhile`, or where no further thread
// can be started, runs everything on the calling thread, `meanwhile` first, as RunInOrder
// does. Both are TaskRunners (base/tasks.h).
constexpr int kMostThreads = 8;
// Work on fewer bytes than this ends sooner on the calling thread alone than with the threads
// started for it (a program that starts for one small file pays their start on every run).
constexpr unsigned long kThreadedWorkBytes = 256 * 1024;
void RunTasks(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile = {});

// The processors this process may run on (taskset and cpusets count), at least 1: RunTasks
// starts min(kMostThreads, UsableProcessors()) - 1 threads besides the calling one.
int UsableProcessors();

}  // namespace dos
