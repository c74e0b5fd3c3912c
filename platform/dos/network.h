// A TCP server's sockets and the processes that serve its callers, one per connection.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// Listens on a numeric address ("127.0.0.1", "::1", "0.0.0.0") and port (0: a free one,
// then set to the one taken); returns a DOS error (5 when the port is taken or may not be used).
DosError ListenOn(std::string_view address, int& port, int& listener);

// The listening socket that a service manager handed over (systemd's LISTEN_FDS), if any; its
// variables are taken out of the environment.
bool InheritedListener(int& listener);

// Takes the next caller of a listening socket (one is waiting: WaitReadable said so); peer is
// its address and port ("127.0.0.1:40312").
DosError AcceptCaller(int listener, int& connection, std::string& peer);

// Runs body in a new process (a copy of this one) that ends with body's result; returns its
// process id, or -1 when none could be started.
int RunInProcess(const std::function<int()>& body);

// The id of a process started by RunInProcess that has ended (reaped), or -1 when none has.
int EndedProcess();

// Asks a process to stop (SIGTERM); WaitForProcess waits for its end.
void AskToStop(int process);
void WaitForProcess(int process);

}  // namespace dos
