// Test launcher: runs a program the way an ordinary user's process runs, even when the test
// runs as root: without the capabilities that pass every permission check, so that a
// directory without write permission refuses new entries.
//   without_override PROGRAM [ARGS...]
#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: without_override PROGRAM [ARGS...]\n");
    return 125;
  }
  if (::geteuid() == 0) {
    // Dropped from the bounding set, they are gone from the program started next.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
      if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
        std::perror("prctl(PR_CAPBSET_DROP)");
        return 125;
      }
    }
  }
  ::execv(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
