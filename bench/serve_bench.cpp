// Callers of bravlin serve over loopback: SESSIONS callers at once, each typing LINES lines
// of VER and timing each from its line end to the next prompt; then, for the floor, as many
// runs of BRVDOS itself (BRVDOS Q1ABC 1 VER, its output read from a pipe as bravlin reads it),
// SESSIONS processes at once, in the current directory. Prints the median and the maximum of the callers'
// times, then of the runs', in milliseconds.
//   serve_bench PORT SESSIONS LINES BRVDOS
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads until what arrived ends with the text; false when the link ends first.
bool ReadUntilEnd(int fd, const std::string& text) {
  std::string got;
  char buffer[4096];
  while (got.size() < text.size() || got.compare(got.size() - text.size(), text.size(), text) != 0) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    got.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

bool Caller(int port, int number, int lines, std::vector<double>& times) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  bool sound = ReadUntilEnd(fd, "Your call: ");
  std::string call = "Q1AB" + std::string(1, static_cast<char>('A' + number % 26)) + "\r\n";
  sound = sound && ::send(fd, call.data(), call.size(), 0) > 0 && ReadUntilEnd(fd, "] >");
  for (int i = 0; sound && i < lines; ++i) {
    double start = Now();
    sound = ::send(fd, "VER\r\n", 5, 0) == 5 && ReadUntilEnd(fd, "] >");
    times.push_back(Now() - start);
  }
  sound = sound && ::send(fd, "EXIT\r\n", 6, 0) == 6;
  ::close(fd);
  return sound;
}

// Runs BRVDOS on one VER line, as bravlin does, lines times.
bool Runs(const char* brvdos, int lines, std::vector<double>& times) {
  for (int i = 0; i < lines; ++i) {
    double start = Now();
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    char* argv[] = {const_cast<char*>(brvdos), const_cast<char*>("Q1ABC"), const_cast<char*>("1"),
                    const_cast<char*>("VER"), nullptr};
    pid_t pid = 0;
    bool started = posix_spawn(&pid, brvdos, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[4096];
    while (started && ::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    if (!started || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 4) return false;
    times.push_back(Now() - start);
  }
  return true;
}

// The median and the maximum of all times; false when there are none.
bool Summary(const std::vector<std::vector<double>>& times, double& median, double& maximum) {
  std::vector<double> all;
  for (const std::vector<double>& one : times) all.insert(all.end(), one.begin(), one.end());
  if (all.empty()) return false;
  std::sort(all.begin(), all.end());
  median = all[all.size() / 2];
  maximum = all.back();
  return true;
}

// The callers, one thread each, at once.
bool CallersAtOnce(int port, int sessions, int lines, double& median, double& maximum) {
  std::vector<std::vector<double>> times(static_cast<size_t>(sessions));
  std::vector<std::thread> threads;
  std::mutex failedLock;
  int failed = 0;
  for (int i = 0; i < sessions; ++i) {
    threads.emplace_back([&, i] {
      if (!Caller(port, i, lines, times[static_cast<size_t>(i)])) {
        std::lock_guard<std::mutex> hold(failedLock);
        ++failed;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failed == 0 && Summary(times, median, maximum);
}

// The BRVDOS runs, one process each (as bravlin serve's sessions are), at once; each sends its
// times back through a pipe.
bool RunsAtOnce(const char* brvdos, int sessions, int lines, double& median, double& maximum) {
  std::vector<int> reads;
  std::vector<pid_t> pids;
  for (int i = 0; i < sessions; ++i) {
    int back[2];
    if (::pipe(back) != 0) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<double> times;
      bool sound = Runs(brvdos, lines, times);
      if (sound) (void)!::write(back[1], times.data(), times.size() * sizeof(double));
      ::_exit(sound ? 0 : 1);
    }
    ::close(back[1]);
    reads.push_back(back[0]);
    pids.push_back(pid);
  }
  std::vector<std::vector<double>> times(static_cast<size_t>(sessions));
  bool sound = true;
  for (int i = 0; i < sessions; ++i) {
    std::vector<double>& mine = times[static_cast<size_t>(i)];
    mine.resize(static_cast<size_t>(lines));
    size_t wanted = mine.size() * sizeof(double), got = 0;
    char* into = reinterpret_cast<char*>(mine.data());
    while (got < wanted) {
      ssize_t n = ::read(reads[static_cast<size_t>(i)], into + got, wanted - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    int status = 0;
    sound = sound && got == wanted && ::waitpid(pids[static_cast<size_t>(i)], &status, 0) > 0 && status == 0;
    ::close(reads[static_cast<size_t>(i)]);
  }
  return sound && Summary(times, median, maximum);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: serve_bench PORT SESSIONS LINES BRVDOS\n");
    return 2;
  }
  int port = std::atoi(argv[1]), sessions = std::atoi(argv[2]), lines = std::atoi(argv[3]);
  const char* brvdos = argv[4];
  double served = 0, servedMost = 0, alone = 0, aloneMost = 0;
  if (!CallersAtOnce(port, sessions, lines, served, servedMost)) {
    std::fprintf(stderr, "serve_bench: a caller failed\n");
    return 1;
  }
  if (!RunsAtOnce(brvdos, sessions, lines, alone, aloneMost)) {
    std::fprintf(stderr, "serve_bench: a BRVDOS run failed\n");
    return 1;
  }
  std::printf("%.2f %.2f %.2f %.2f\n", served, servedMost, alone, aloneMost);
  return 0;
}
