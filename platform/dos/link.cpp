/*
 * Waits on a handle through poll, so that each read or write ends with data moved, the stream
 * over, the time up or a stop asked. ReadSome and WriteAll both go through PollOne, which watches
 * the stop pipe beside the handle. CatchStopSignals makes that pipe and installs the handler that
 * fills it; before that call a wait watches its own handle alone.
 */
#include "platform/dos/link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace dos {

namespace {

volatile sig_atomic_t stopAsked = 0;
int stopPipe[2] = {-1, -1};  // the handler writes one byte; never read, so it stays readable

// Runs between any two instructions of the program, so it keeps errno for the code it interrupted.
// The flag is set before the byte is written: a poll woken by the pipe then finds it set.
void OnStopSignal(int) {
  int saved = errno;
  stopAsked = 1;
  if (stopPipe[1] >= 0) (void)!::write(stopPipe[1], "x", 1);
  errno = saved;
}

int64_t Remaining(int64_t deadline) {
  if (deadline < 0) return -1;
  int64_t left = deadline - NowMilliseconds();
  return left < 0 ? 0 : left;
}

// Polls one handle for an event until the deadline (negative: none), the stop pipe too.
Waited PollOne(int handle, short events, int64_t deadline, OnStop onStop) {
  while (true) {
    // Looked at before each poll, so a stop asked earlier ends the wait even when the handle is
    // ready.
    if (onStop == OnStop::kWake && stopAsked) return Waited::kStopped;
    pollfd fds[2] = {{handle, events, 0}, {stopPipe[0], POLLIN, 0}};
    nfds_t count = onStop == OnStop::kWake && stopPipe[0] >= 0 ? 2 : 1;
    int64_t left = Remaining(deadline);
    // poll takes an int, so one call waits an hour at most and the loop goes on: a bound of
    // 5400000 ms is polled as 3600000, then about 1800000.
    int ready = ::poll(fds, count, left < 0 ? -1 : static_cast<int>(left > 3600000 ? 3600000 : left));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Waited::kEnded;
    }
    // A hang-up or an error counts as ready too; the read or write that follows then finds the
    // end.
    if (fds[0].revents != 0) return Waited::kReady;
    if (count == 2 && fds[1].revents != 0) {
      if (stopAsked) return Waited::kStopped;
      // A process forked from this one, stopped before it took a pipe of its own, wrote here.
      char drained[64];
      // Left unread, those bytes would make every later poll return at once. The pipe does not
      // block, so the loop ends when it is empty.
      while (::read(stopPipe[0], drained, sizeof drained) > 0) {
      }
    }
    if (deadline >= 0 && Remaining(deadline) == 0) return Waited::kTimedOut;
  }
}

int64_t DeadlineAfter(int64_t timeoutMs) { return timeoutMs < 0 ? -1 : NowMilliseconds() + timeoutMs; }

}  // namespace

Waited WaitReadable(int handle, int64_t timeoutMs, OnStop onStop) {
  return PollOne(handle, POLLIN, DeadlineAfter(timeoutMs), onStop);
}

Waited ReadSome(int handle, std::string& bytes, int64_t timeoutMs, OnStop onStop) {
  Waited waited = WaitReadable(handle, timeoutMs, onStop);
  if (waited != Waited::kReady) return waited;
  char buffer[65536];
  while (true) {
    ssize_t got = ::read(handle, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR)) continue;
    // Ready with nothing appended: a caller cannot take kReady to mean that bytes grew.
    if (got < 0 && errno == EAGAIN) return Waited::kReady;
    if (got <= 0) return Waited::kEnded;
    bytes.append(buffer, static_cast<size_t>(got));
    return Waited::kReady;
  }
}

Waited WriteAll(int handle, std::string_view bytes, int64_t timeoutMs, OnStop onStop) {
  // One deadline covers all the bytes, however many partial writes they take.
  int64_t deadline = DeadlineAfter(timeoutMs);
  while (!bytes.empty()) {
    Waited waited = PollOne(handle, POLLOUT, deadline, onStop);
    if (waited != Waited::kReady) return waited;
    // A pipe takes PIPE_BUF bytes whole once it can be written; a socket is never blocked on.
    size_t size = bytes.size() < 4096 ? bytes.size() : 4096;
    ssize_t written = ::send(handle, bytes.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Pipes and terminals refuse send with ENOTSOCK and take a plain write instead.
    if (written < 0 && errno == ENOTSOCK) written = ::write(handle, bytes.data(), size);
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (written <= 0) return Waited::kEnded;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return Waited::kReady;
}

void CatchStopSignals(bool interruptToo) {
  for (int& fd : stopPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  // A stop asked before (between a fork and this call) still holds.
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe[0] = stopPipe[1] = -1;
  // The new pipe is empty, so the byte is written again for a stop that is already flagged.
  if (stopAsked && stopPipe[1] >= 0) (void)!::write(stopPipe[1], "x", 1);
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  if (interruptToo) {
    ::sigaction(SIGINT, &action, nullptr);
  } else {
    ::signal(SIGINT, SIG_IGN);
  }
  ::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return stopAsked != 0; }

int64_t NowMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool IsTerminalHandle(int handle) { return ::isatty(handle) != 0; }

void CloseHandle(int handle) {
  if (handle >= 0) ::close(handle);
}

}  // namespace dos
