// A service manager's socket activation, as systemd does it: listens on a free loopback port,
// writes the port into the file named first, and starts the program with the listening socket
// as descriptor 3, LISTEN_FDS=1 and LISTEN_PID its own process id.
//   socket_handover PORTFILE PROGRAM ARGS...
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::dup2(fd, 3) != 3) {
    return 3;
  }
  std::FILE* portFile = std::fopen(argv[1], "w");
  if (portFile == nullptr) return 4;
  std::fprintf(portFile, "%d\n", ntohs(address.sin_port));
  std::fclose(portFile);
  ::setenv("LISTEN_FDS", "1", 1);
  ::setenv("LISTEN_PID", std::to_string(::getpid()).c_str(), 1);
  ::execv(argv[2], argv + 2);
  return 5;
}
