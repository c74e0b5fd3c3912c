/*
 * Carries PC keyboard and multitasker features over to Linux signals, console ioctls and an
 * environment setting.
 */
#include "platform/dos/machine.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace dos {

namespace {

struct sigaction savedInterrupt;

void RestoreCtrlBreak() { ::sigaction(SIGINT, &savedInterrupt, nullptr); }

}  // namespace

void IgnoreCtrlBreak() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  // The exit handler is registered only after the old action was saved, so it has a real one to
  // put back.
  if (::sigaction(SIGINT, &ignore, &savedInterrupt) == 0) std::atexit(RestoreCtrlBreak);
}

void SetScrollLock(bool on) {
  int fd = STDIN_FILENO;
  char flags = 0;
  if (::ioctl(fd, KDGKBLED, &flags) != 0) return;  // not a virtual console
  // KDSKBLED sets all lock flags at once, so the others are passed back as read.
  flags = on ? static_cast<char>(flags | LED_SCR) : static_cast<char>(flags & ~LED_SCR);
  ::ioctl(fd, KDSKBLED, flags);
}

bool DesqViewRunning() {
  const char* value = std::getenv("DOS_DESQVIEW");
  return value != nullptr && std::strcmp(value, "0") != 0;
}

}  // namespace dos
