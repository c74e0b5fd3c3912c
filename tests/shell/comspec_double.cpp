// A stand-in for the command processor in BRVDOS's tests: writes the command tail it was given
// as one line "TAIL ..." on standard error (a descriptor it inherits, which reaches the test
// whatever the kernel lets the run open), and carries out "/C CD DIR" on the DOS layer so that
// the shell's check after a CD can be seen.
#include <cstdio>

#include "base/text.h"
#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::fprintf(stderr, "TAIL %s\n", dos::CommandTail().c_str());
  std::fflush(stderr);
  if (dos::ParamCount() >= 3 && base::UpperCase(dos::ParamStr(2)) == "CD") {
    dos::IgnoreError(dos::ChangeDir(dos::ParamStr(3)), "a double: a folder it cannot enter leaves it where it is");
  }
  dos::Halt(0);
}
