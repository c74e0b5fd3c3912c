// Stands in for KAMBU in the host tests: writes its current directory and command tail to
// PROBE.TXT in the current directory and ends with the exit code in PROBE_EXIT, if any.
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  dos::Check(dos::WriteWholeFile("PROBE.TXT", dos::GetCurrentDir() + "|" + dos::CommandTail() + "\r\n"));
  const char* exitCode = std::getenv("PROBE_EXIT");
  dos::Halt(exitCode != nullptr ? std::atoi(exitCode) : 0);
}
