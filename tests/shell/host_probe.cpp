// A permitted program for BRVDOS's confinement tests that knows nothing of the DOS layer: it
// opens its arguments through the host, as any Linux program would, and reports each outcome
// on a line. Each argument is one action:
//   NAME          prints the file's bytes (or "NAME: <host error>")
//   -oNAME        writes "probe" into the file ("wrote NAME" or "NAME: <host error>"); also
//   -o=NAME       -o= and /o
//   -read-env     prints the file whose host path is in PROBE_PATH
//   -write-env    writes "probe" into the file whose host path is in PROBE_PATH
//   -connect      connects to 127.0.0.1, port PROBE_PORT ("connected" or the host error)
//   -signal       sends SIGTERM to the process PROBE_PID ("signalled" or the host error)
//   -stdin        reads standard input to its end and prints the count of bytes
//   -cpu          spins; -memory takes memory until refused, and aborts; -file writes one file
//                 (PROBE.BIG) without end; -spawn starts sleeping children until refused;
//                 -sleep says "sleeping PID" and waits; -daemon leaves a process of a session of its own behind
//                 ("daemon PID") and ends
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Say(const std::string& text) {
  std::printf("%s\r\n", text.c_str());
  std::fflush(stdout);
}

void SayError(const std::string& what) { Say(what + ": " + std::strerror(errno)); }

void Print(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return SayError(path);
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, got, stdout);
  std::fclose(in);
  std::fflush(stdout);
}

void Write(const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return SayError(path);
  std::fputs("probe", out);
  std::fclose(out);
  Say("wrote " + path);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void Connect() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return SayError("socket");
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(std::atoi(Env("PROBE_PORT").c_str())));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    SayError("connect");
  } else {
    Say("connected");
  }
  ::close(s);
}

void Signal() {
  if (::kill(static_cast<pid_t>(std::atoi(Env("PROBE_PID").c_str())), SIGTERM) != 0) return SayError("kill");
  Say("signalled");
}

void ReadInput() {
  size_t count = 0;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(0, buffer, sizeof buffer)) > 0) count += static_cast<size_t>(got);
  Say("read " + std::to_string(count));
}

[[noreturn]] void Spin() {
  volatile unsigned long n = 0;
  while (true) n = n + 1;
}

// As most programs do, it ends when its memory is refused (here, the allocation's abort).
[[noreturn]] void TakeMemory() {
  std::vector<char*> blocks;
  while (true) {
    char* block = new char[1 << 20];
    std::memset(block, 1, 1 << 20);
    blocks.push_back(block);
  }
}

void GrowFile() {
  FILE* out = std::fopen("PROBE.BIG", "wb");
  if (out == nullptr) return SayError("PROBE.BIG");
  std::string block(1 << 16, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) std::fflush(out);
  SayError("write");
  std::fclose(out);
}

void Spawn() {
  while (true) {
    pid_t child = ::fork();
    if (child < 0) return SayError("fork");
    if (child == 0) {
      ::pause();
      ::_exit(0);
    }
  }
}

void Daemon() {
  pid_t child = ::fork();
  if (child < 0) return SayError("fork");
  if (child == 0) {
    ::setsid();
    while (true) ::pause();
  }
  Say("daemon " + std::to_string(child));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "-read-env") {
      Print(Env("PROBE_PATH"));
    } else if (word == "-write-env") {
      Write(Env("PROBE_PATH"));
    } else if (word == "-connect") {
      Connect();
    } else if (word == "-signal") {
      Signal();
    } else if (word == "-stdin") {
      ReadInput();
    } else if (word == "-cpu") {
      Spin();
    } else if (word == "-memory") {
      TakeMemory();
    } else if (word == "-file") {
      GrowFile();
    } else if (word == "-spawn") {
      Spawn();
    } else if (word == "-daemon") {
      Daemon();
    } else if (word == "-sleep") {
      Say("sleeping " + std::to_string(::getpid()));
      while (true) ::pause();
    } else if (word.rfind("-o=", 0) == 0) {
      Write(word.substr(3));
    } else if (word.rfind("-o", 0) == 0 || word.rfind("/o", 0) == 0) {
      Write(word.substr(2));
    } else {
      Print(word);
    }
  }
  return 0;
}
