// Test launcher: runs a program with a file-size limit, as `ulimit -f` does in a shell.
//   limit_file_size BYTES PROGRAM [ARGS...]
// The program starts with the default action of SIGXFSZ (a kill), so that only the program
// itself can turn the limit into a failed write.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: limit_file_size BYTES PROGRAM [ARGS...]\n");
    return 125;
  }
  rlim_t bytes = static_cast<rlim_t>(std::strtoull(argv[1], nullptr, 10));
  struct rlimit limit {
    bytes, bytes
  };
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    std::perror("setrlimit");
    return 125;
  }
  ::signal(SIGXFSZ, SIG_DFL);
  ::execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
