// Callers of bravlin serve over loopback: SESSIONS callers at once, each typing LINES lines
// of VER and timing each from its line end to the next prompt. Prints the median and the
// maximum of all those times in milliseconds.
//   serve_bench PORT SESSIONS LINES
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: serve_bench PORT SESSIONS LINES\n");
    return 2;
  }
  int port = std::atoi(argv[1]), sessions = std::atoi(argv[2]), lines = std::atoi(argv[3]);
  std::vector<std::vector<double>> times(static_cast<size_t>(sessions));
  std::vector<std::thread> callers;
  std::mutex failedLock;
  int failed = 0;
  for (int i = 0; i < sessions; ++i) {
    callers.emplace_back([&, i] {
      if (!Caller(port, i, lines, times[static_cast<size_t>(i)])) {
        std::lock_guard<std::mutex> hold(failedLock);
        ++failed;
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  std::vector<double> all;
  for (const std::vector<double>& one : times) all.insert(all.end(), one.begin(), one.end());
  if (failed > 0 || all.empty()) {
    std::fprintf(stderr, "serve_bench: %d of %d callers failed\n", failed, sessions);
    return 1;
  }
  std::sort(all.begin(), all.end());
  std::printf("%.2f %.2f\n", all[all.size() / 2], all.back());
  return 0;
}
