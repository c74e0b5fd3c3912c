// A child program NOT on the DOS layer, for the hand-back tests: it runs steps separated by
// "--", each with dos_probe_child (found beside it) where a probe is involved:
//   RUN args...   runs the probe with args and waits for it;
//   BACKGROUND    leaves a copy of itself running for a minute that keeps every inherited
//                 descriptor (the hand-back pipe too) and prints its process id;
//   REUSE name    puts the host file name where the hand-back descriptor was.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string ProbePath() {
  char buffer[4096];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string self(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  return self.substr(0, self.rfind('/') + 1) + "dos_probe_child";
}

void Run(const std::vector<std::string>& args) {
  std::string probe = ProbePath();
  std::vector<char*> argv{probe.data()};
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(probe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

void Background() {
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    ::sleep(60);
    ::_exit(0);
  }
  std::printf("%d\n", static_cast<int>(pid));
  std::fflush(stdout);
}

void Reuse(const std::string& name) {
  const char* handBack = std::getenv("DOS_HANDBACK_FD");
  if (handBack == nullptr) return;
  int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(file, std::atoi(handBack));
  ::close(file);
}

void Step(const std::vector<std::string>& words) {
  if (words.empty()) return;
  std::vector<std::string> rest(words.begin() + 1, words.end());
  if (words[0] == "RUN") Run(rest);
  if (words[0] == "BACKGROUND") Background();
  if (words[0] == "REUSE" && !rest.empty()) Reuse(rest[0]);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i <= argc; ++i) {
    if (i == argc || std::string(argv[i]) == "--") {
      Step(words);
      words.clear();
    } else {
      words.emplace_back(argv[i]);
    }
  }
  return 0;
}
