// KAMBU's request message file, as a SysOp (or anyone posing as one) sends it: the whole
// request is carried out in-process on a temporary drive, 7PLUS.EXE started as the program
// starts it.
#include <cstdint>
#include <string>

#include "fuzz/support/drive.h"
#include "fuzz/support/kambu_station.h"
#include "manager/import_file.h"
#include "manager/request.h"
#include "manager/send.h"
#include "platform/dos/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::KambuStation station;
  fuzz::StartKambu(station);
  fuzz::WriteHostFile("BRAVLIN/REQ.TXT", std::string(reinterpret_cast<const char*>(data), size));
  RunState& run = station.run;
  run.argument = "C:\\BRAVLIN\\REQ.TXT";
  run.requestPath = dos::FullPath(run.argument);
  ParseRequest(run, run.requestPath);
  if (SenderIsSysOp(run, station.config)) {
    HandleSendRequest(run, station.config, run.title);
  } else {
    WriteRefusal(run);
  }
  fuzz::CheckKambuRun();
  return 0;
}
