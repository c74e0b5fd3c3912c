#include "fuzz/support/kambu_station.h"

#include <stdlib.h>

#include <filesystem>

#include "fuzz/support/check.h"
#include "fuzz/support/drive.h"
#include "manager/config.h"
#include "manager/release.h"
#include "manager/start_up.h"

namespace fuzz {

namespace {

const char* const kEarlierMessage = "#\r\nSP Q1B < KAMBU\r\nEarlier.\r\nA message of an earlier run.\r\n/EX\r\n";

struct WorkFile {
  const char* name;
  std::string bytes;
};

// HELLO.TXT is one code line, DATA.BIN three parts at the station's part size; ONE.BIN is
// the original of the 7plus vector set v1, so that its error report is answered.
const WorkFile kWorkFiles[] = {
    {"SEND/HELLO.TXT", "Hello from BBSB\r\n"},
    {"SEND/ONE.BIN", "A"},
    {"SEND/DATA.BIN", std::string(700, 'D') + std::string(300, '\0')},
};

// The directory the release encodes a send in.
std::string EncoderDirectory(const manager::Release& release) {
  return release.encodesInTemp ? "TEMP" : "KAMBU/7PTEMP";
}

}  // namespace

void PrepareKambuDrive(const manager::Release& release) {
  SetUpDrive();
  ResetDrive();
  if (release.encodesInTemp) {
    std::filesystem::create_directory(OnDrive("TEMP"));
    ::setenv("DOS_TEMP", "C:\\TEMP", 1);
  } else {
    ::unsetenv("DOS_TEMP");
  }
  WriteHostFile(manager::kConfigFileName, manager::ConfigRecord({"Q1B", "BBSB", "C:\\SEND\\", "500"}));
  for (const WorkFile& file : kWorkFiles) WriteHostFile(file.name, file.bytes);
  WriteHostFile("BRAVLIN.IN", kEarlierMessage);
}

void RunKambu(const manager::Release& release, const std::vector<std::string>& args) {
  StartProgram("", args);
  manager::RunManager(release);
}

void CheckKambuRun(const manager::Release& release) {
  std::string importFile = ReadHostFile("BRAVLIN.IN");
  Expect(importFile.compare(0, std::string(kEarlierMessage).size(), kEarlierMessage) == 0,
         "the earlier message of the import file is lost or changed", importFile);
  CheckWholeMessages(importFile, "BRAVLIN.IN", MessageStart::hashLine);
  // The manager writes as itself or as the SysOp, never in another station's name.
  for (const std::string& header : MessageHeaders(importFile, MessageStart::hashLine)) {
    Expect(header.ends_with(" < KAMBU") || header.ends_with(" < Q1B"), "a message in another's name", header);
  }
  for (const WorkFile& file : kWorkFiles) {
    Expect(ReadHostFile(file.name) == file.bytes, "a file of the work directory changed", file.name);
  }
  // Nothing stays there but an error report whose correction file could not be made, kept
  // for a later answer.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(OnDrive(EncoderDirectory(release)), error)) {
    std::string name = entry.path().filename().string();
    bool errorReport = name.size() > 4 && (name.ends_with(".ERR") || name.ends_with(".err"));
    Expect(errorReport, "the encoder's directory is not left empty", EncoderDirectory(release) + "/" + name);
  }
  CheckDrive();
}

}  // namespace fuzz
