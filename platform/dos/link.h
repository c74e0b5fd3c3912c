// Byte streams that a program waits on: a remote user's link (a socket or the standard
// handles) and a running child's output, each read and written within a time bound, and the
// stop request (SIGTERM, SIGINT where asked) that wakes a wait.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// How a wait ended.
enum class Waited { kReady, kEnded, kTimedOut, kStopped };

// Whether a stop request ends a wait (a session that is already ending lets its last run finish).
enum class OnStop { kWake, kGoOn };

// A time bound in milliseconds; kNoBound waits as long as it takes.
constexpr int64_t kNoBound = -1;

// Waits until the handle can be read (or has ended).
Waited WaitReadable(int handle, int64_t timeoutMs, OnStop onStop);

// Appends what can be read now (at most 64 KB) to bytes, after waiting for it; kEnded at the
// end of the stream (or when it failed).
Waited ReadSome(int handle, std::string& bytes, int64_t timeoutMs, OnStop onStop);

// Writes all bytes within the time bound; kEnded when the reader has gone.
Waited WriteAll(int handle, std::string_view bytes, int64_t timeoutMs, OnStop onStop);

// From now on SIGTERM (and SIGINT when interruptToo, otherwise SIGINT is ignored) asks the
// program to stop: StopRequested() turns true and every wait with OnStop::kWake ends. A broken
// pipe is a failed write, never the program's end. Called again (in a new process) it takes
// a stop pipe of its own; a stop asked before still holds.
void CatchStopSignals(bool interruptToo);
bool StopRequested();

// Milliseconds on a clock that only goes forward.
int64_t NowMilliseconds();

bool IsTerminalHandle(int handle);

void CloseHandle(int handle);

}  // namespace dos
