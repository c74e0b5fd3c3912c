// Reads a text file with ReadBlockLine and prints the line count and MB/s.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/blockline.h"
#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  if (dos::ParamCount() != 1) {
    dos::WriteErrLine("usage: blockline_bench FILE");
    return 1;
  }
  common::BlockReader reader;
  dos::Check(common::OpenBlockFile(reader, dos::ParamStr(1)));
  // Opening the file is left out of the time; reading, the size query and closing are in it.
  auto start = std::chrono::steady_clock::now();
  std::string line;
  uint64_t lines = 0, bytes = 0;
  bool more;
  do {
    more = common::ReadBlockLine(reader, line);
    bytes += line.size();
    // An unended last line comes with false and is not counted: "A\nB" gives 1.
    if (more) ++lines;
  } while (more);
  uint64_t size = 0;
  // Asked while the file is still open. The rate rests on this size, which includes the CRs and
  // line feeds that ReadBlockLine drops.
  dos::Check(dos::FileSize(reader.file, size));
  common::CloseBlockFile(reader);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char report[160];
  std::snprintf(report, sizeof report, "ReadBlockLine: %llu lines, %.1f MB in %.3f s, %.1f MB/s",
                static_cast<unsigned long long>(lines), size / 1e6, seconds, size / 1e6 / seconds);
  dos::WriteOutLine(report);
  return 0;
}
