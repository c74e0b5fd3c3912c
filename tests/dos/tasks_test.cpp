// Tasks spread over the processors: each runs once, `meanwhile` on the calling thread, and a
// call made from within a call does not wait for itself.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/dos/tasks.h"

namespace dos {
namespace {

TEST(Tasks, EveryTaskRunsOnceAndMeanwhileRunsOnTheCallingThread) {
  for (int count : {0, 1, 2, 7, 1000}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::thread::id caller = std::this_thread::get_id();
    std::thread::id meanwhileThread;
    int meanwhileRuns = 0;
    RunTasks(
        count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; },
        [&] {
          meanwhileThread = std::this_thread::get_id();
          ++meanwhileRuns;
        });
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << count << " " << i;
    EXPECT_EQ(meanwhileRuns, 1) << count;
    EXPECT_EQ(meanwhileThread, caller) << count;
  }
}

TEST(Tasks, ACallFromWithinACallRunsItsTasksAtOnce) {
  std::atomic<int> inner{0};
  int fromMeanwhile = 0;
  RunTasks(
      16, [&](int) { RunTasks(4, [&](int) { ++inner; }); }, [&] { RunTasks(3, [&](int) { ++fromMeanwhile; }); });
  EXPECT_EQ(inner, 64);
  EXPECT_EQ(fromMeanwhile, 3);
}

// Two tasks that wait (for a while) for each other meet only when they run at once; where the
// process may use one processor only (taskset -c 0), the test has nothing to show.
TEST(Tasks, TasksRunAtOnceWhereTheMachineHasProcessors) {
  if (UsableProcessors() < 2) GTEST_SKIP() << "one usable processor";
  std::atomic<int> arrived{0};
  std::atomic<int> met{0};
  RunTasks(2, [&](int) {
    ++arrived;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (arrived < 2 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    if (arrived == 2) ++met;
  });
  EXPECT_EQ(met, 2);
}

}  // namespace
}  // namespace dos
