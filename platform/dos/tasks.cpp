#include "platform/dos/tasks.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>

namespace dos {

namespace {

// The threads are started at the first call that needs them and then wait for the next
// one, since starting threads costs more than a short call's work. Plain pthread objects:
// they have no destructor to run at exit while a thread waits on them.
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t callBegins = PTHREAD_COND_INITIALIZER;
pthread_cond_t threadDone = PTHREAD_COND_INITIALIZER;
bool threadsStarted = false;
int threadCount = 0;  // started, besides the calling thread
unsigned long callNumber = 0;
int threadsBusy = 0;  // in the current call
bool callRunning = false;
const std::function<void(int)>* currentTask = nullptr;
int taskCount = 0;
std::atomic<int> nextTask{0};

void RunUntilDone(const std::function<void(int)>& task, int count) {
  for (int i = nextTask.fetch_add(1); i < count; i = nextTask.fetch_add(1)) task(i);
}

void* Worker(void*) {
  unsigned long seen = 0;
  pthread_mutex_lock(&lock);
  for (;;) {
    while (callNumber == seen) pthread_cond_wait(&callBegins, &lock);
    seen = callNumber;
    const std::function<void(int)>& task = *currentTask;
    int count = taskCount;
    pthread_mutex_unlock(&lock);
    RunUntilDone(task, count);
    pthread_mutex_lock(&lock);
    if (--threadsBusy == 0) pthread_cond_signal(&threadDone);
  }
}

void StartThreads() {
  if (threadsStarted) return;
  threadsStarted = true;
  int wanted = std::min(kMostThreads, UsableProcessors()) - 1;
  for (; threadCount < wanted; ++threadCount) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Worker, nullptr) != 0) break;
    pthread_detach(thread);
  }
}

}  // namespace

int UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

void RunTasks(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile) {
  pthread_mutex_lock(&lock);
  if (count > 1 || (count == 1 && meanwhile)) StartThreads();
  if (callRunning || threadCount == 0 || count <= 0) {
    pthread_mutex_unlock(&lock);
    base::RunInOrder(count, task, meanwhile);
    return;
  }
  callRunning = true;
  currentTask = &task;
  taskCount = count;
  nextTask = 0;
  threadsBusy = threadCount;
  ++callNumber;
  pthread_cond_broadcast(&callBegins);
  pthread_mutex_unlock(&lock);
  if (meanwhile) meanwhile();
  RunUntilDone(task, count);
  pthread_mutex_lock(&lock);
  while (threadsBusy > 0) pthread_cond_wait(&threadDone, &lock);
  callRunning = false;
  pthread_mutex_unlock(&lock);
}

}  // namespace dos
