// A program that never ends, for the tests of the run bound: it says "started" with the
// process id of a child it leaves sleeping too, then sleeps.
#include <unistd.h>

#include <cstdio>

int main() {
  pid_t child = ::fork();
  if (child == 0) {
    while (true) ::pause();
  }
  std::printf("started %d\r\n", static_cast<int>(child));
  std::fflush(stdout);
  while (true) ::pause();
}
