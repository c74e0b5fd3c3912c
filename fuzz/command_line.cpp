// COMMAND.COM's command line, the "/C LINE" that BRVDOS and BRV7PSvr hand over: the line is
// carried out in-process on a temporary drive C:, with no program to start (PATH names a
// missing directory, Z: is unmapped). Whatever the line, nothing outside the drive changes,
// nothing outside it is listed or read (its file's name and text reach neither the output nor
// a file of the drive), the current directory stays on the drive, and every file left in the
// drive has a DOS name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/check.h"
#include "fuzz/support/drive.h"
#include "platform/command/run.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace {

void SetUp() {
  fuzz::SetUpDrive();
  fuzz::WithoutPrograms();
}

void MakeTree() {
  fuzz::ResetDrive();
  fuzz::WriteHostFile("TEXT.TXT", "first line\r\nsecond line\r\n");
  fuzz::WriteHostFile("DATA.BIN", std::string("\0\x1a\xff\r\n", 5));
  fuzz::WriteHostFile("SUB/FILE.TXT", "in SUB\r\n");
  fuzz::WriteHostFile("SUB/Deep/x.txt", "deep\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUp(), true);
  (void)ready;
  MakeTree();
  // A command tail comes through a program's arguments.
  std::string line = fuzz::CommandLineText(data, size);
  command::RunCommandLine(line);

  std::string out = fuzz::CapturedOutput();
  std::string base = std::string(fuzz::kOutsideName.substr(0, fuzz::kOutsideName.find('.')));
  fuzz::CheckNotReached(line, out, base, fuzz::kOutsideText);
  dos::ResolvedPath current;
  fuzz::Expect(dos::ResolvePath(dos::GetCurrentDir(), current) == dos::kOk && current.exists && current.isDirectory,
               "the current directory is no directory of the drive", dos::GetCurrentDir());
  fuzz::CheckDrive();
  return 0;
}
