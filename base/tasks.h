// How a computation of many independent tasks is handed to a runner, and the runner that
// runs them in order on the calling thread. The runner that spreads them over the processors
// is the DOS layer's dos::RunTasks, which takes the same arguments.
#pragma once

#include <functional>

namespace base {

// Runs task(0) ... task(count - 1) in any order, possibly at once, while `meanwhile` (when
// given) runs on the calling thread; returns when all have ended.
using TaskRunner =
    std::function<void(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile)>;

// `meanwhile` first, then the tasks one after the other, on the calling thread.
void RunInOrder(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile);

}  // namespace base
