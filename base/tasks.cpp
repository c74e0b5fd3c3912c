/*
 * Runs all the work serially, so an exception from one call skips the rest.
 */
#include "base/tasks.h"

namespace base {

void RunInOrder(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile) {
  if (meanwhile) meanwhile();
  for (int i = 0; i < count; ++i) task(i);
}

}  // namespace base
