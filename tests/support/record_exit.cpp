// Test launcher: runs a program, waits for it and writes its exit code to a file, as a shell's
// `PROGRAM; echo $? > FILE` would. A terminal multiplexer may lose the status of a program
// that ends at once; the file keeps it.
//   record_exit FILE PROGRAM [ARGS...]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: record_exit FILE PROGRAM [ARGS...]\n");
    return 125;
  }
  pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 125;
  }
  if (child == 0) {
    ::execv(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Written beside it and renamed, so that a reader finds the whole line or nothing.
  std::string partial = std::string(argv[1]) + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "w");
  if (file == nullptr || std::fprintf(file, "%d\n", code) < 0 || std::fclose(file) != 0 ||
      std::rename(partial.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    return 125;
  }
  return code;
}
