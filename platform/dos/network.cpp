/*
 * Opens or inherits a listening socket, takes callers from it and runs a body for them in forked
 * processes. ListenOn and InheritedListener each yield a listener for AcceptCaller; the process
 * ids that RunInProcess returns go to AskToStop and WaitForProcess, while EndedProcess collects
 * those that have finished.
 */
#include "platform/dos/network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/error.h"

namespace dos {

namespace {

constexpr int kBacklog = 64;
constexpr int kFirstInheritedHandle = 3;  // SD_LISTEN_FDS_START

// The port always follows the last colon, IPv6 addresses being put in brackets; ListenOn reads it
// back from there.
std::string PeerText(const sockaddr_storage& address) {
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (address.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
    port = ntohs(in->sin_port);
    return std::string(host) + ":" + std::to_string(port);
  }
  if (address.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    port = ntohs(in6->sin6_port);
    return "[" + std::string(host) + "]:" + std::to_string(port);
  }
  return "local";
}

}  // namespace

DosError ListenOn(std::string_view address, int& port, int& listener) {
  listener = -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // Only numeric addresses pass, so no name lookup can delay the start; a host name gives
  // kFileNotFound.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  if (::getaddrinfo(std::string(address).c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
      found == nullptr) {
    return kFileNotFound;
  }
  // Non-blocking: a caller gone before it is taken never holds the server up.
  int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
  DosError error = fd < 0 ? ErrorFromHost(errno) : kOk;
  int on = 1;
  // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
  if (error == kOk) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (error == kOk && (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, kBacklog) != 0)) {
    error = errno == EADDRINUSE ? kAccessDenied : ErrorFromHost(errno);
  }
  ::freeaddrinfo(found);
  if (error != kOk) {
    if (fd >= 0) ::close(fd);
    return error;
  }
  sockaddr_storage bound{};
  socklen_t size = sizeof bound;
  // With port 0 the host chose one: "[::1]:40312" is cut after its last colon and gives 40312.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) == 0) {
    std::string text = PeerText(bound);
    port = std::atoi(text.substr(text.rfind(':') + 1).c_str());
  }
  listener = fd;
  return kOk;
}

bool InheritedListener(int& listener) {
  const char* pid = std::getenv("LISTEN_PID");
  const char* count = std::getenv("LISTEN_FDS");
  // The variables count only when they name this very process, not when they were inherited from a
  // parent. Of several sockets handed over, the first is taken.
  if (pid == nullptr || count == nullptr || std::atol(pid) != ::getpid() || std::atoi(count) < 1) return false;
  listener = kFirstInheritedHandle;
  // The socket and the variables are this program's alone, never its children's.
  ::fcntl(listener, F_SETFD, FD_CLOEXEC);
  for (const char* name : {"LISTEN_PID", "LISTEN_FDS", "LISTEN_FDNAMES"}) ::unsetenv(name);
  return true;
}

DosError AcceptCaller(int listener, int& connection, std::string& peer) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  connection = ::accept4(listener, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC);
  if (connection < 0) return ErrorFromHost(errno);
  peer = PeerText(address);
  return kOk;
}

int RunInProcess(const std::function<int()>& body) {
  // Text still buffered at the fork would be in both processes and come out twice.
  FlushConsole();
  pid_t pid = ::fork();
  if (pid == 0) {
    int result = body();
    // _exit runs no exit handlers or static destructors, so the child flushes its console itself.
    FlushConsole();
    ::_exit(result);
  }
  return pid < 0 ? -1 : pid;
}

// Reaps one child a call without waiting; several may have ended, so call it until it returns -1.
int EndedProcess() {
  int status = 0;
  pid_t pid = ::waitpid(-1, &status, WNOHANG);
  return pid > 0 ? pid : -1;
}

void AskToStop(int process) {
  // kill takes 0 or a negative id as a group of processes, so the -1 of a failed start must not
  // reach it.
  if (process > 0) ::kill(process, SIGTERM);
}

void WaitForProcess(int process) {
  int status = 0;
  // Only an interrupted wait is repeated; a child already reaped by EndedProcess fails otherwise
  // and ends the loop.
  while (process > 0 && ::waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace dos
