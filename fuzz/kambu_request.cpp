// KAMBU's request message file, as a SysOp (or anyone posing as one) sends it: the whole
// request is carried out in-process on a temporary drive by each release, 7PLUS.EXE started
// as the program starts it.
#include <cstdint>
#include <string>

#include "fuzz/support/drive.h"
#include "fuzz/support/kambu_station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const manager::Release* release : fuzz::kReleases) {
    fuzz::PrepareKambuDrive(*release);
    fuzz::WriteHostFile("BRAVLIN/REQ.TXT", std::string(reinterpret_cast<const char*>(data), size));
    fuzz::RunKambu(*release, {"C:\\BRAVLIN\\REQ.TXT"});
    fuzz::CheckKambuRun(*release);
  }
  return 0;
}
