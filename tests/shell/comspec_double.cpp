// A stand-in for the command processor in BRVDOS's tests: appends the command tail it was
// given as one line to the host file named by COMSPEC_RECORD, and carries out "/C CD DIR" on
// the DOS layer so that the shell's check after a CD can be seen.
#include <cstdlib>
#include <fstream>

#include "base/text.h"
#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  if (const char* record = std::getenv("COMSPEC_RECORD")) {
    std::ofstream(record, std::ios::app | std::ios::binary) << dos::CommandTail() << "\n";
  }
  if (dos::ParamCount() >= 3 && UpperCase(dos::ParamStr(2)) == "CD") dos::ChangeDir(dos::ParamStr(3));
  dos::Halt(0);
}
