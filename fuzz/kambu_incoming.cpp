// KAMBU's incoming message file, as the host hands over whatever other stations sent: the
// EXTRACT run in-process on a temporary drive by each release, 7PLUS.EXE started as the
// program starts it.
// The input is the incoming file, the parts of a set and the answers to them in one file.
#include <cstdint>
#include <string>

#include "fuzz/support/drive.h"
#include "fuzz/support/kambu_station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const manager::Release* release : fuzz::kReleases) {
    fuzz::PrepareKambuDrive(*release);
    fuzz::WriteHostFile("BRAVLIN/INCOMING.TXT", std::string(reinterpret_cast<const char*>(data), size));
    fuzz::RunKambu(*release, {"EXTRACT", "C:\\BRAVLIN\\INCOMING.TXT"});
    fuzz::CheckKambuRun(*release);
  }
  return 0;
}
