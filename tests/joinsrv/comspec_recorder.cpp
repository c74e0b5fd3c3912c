// Stands in for the command processor in the join server's tests: appends its current
// directory and command tail, as "C:\OUT|/C ...", to the file named by the DOS variable
// TAILLOG, and starts nothing.
#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  dos::Check(dos::AppendToFile(dos::GetEnv("TAILLOG"), dos::GetCurrentDir() + "|" + dos::CommandTail() + "\r\n"));
  dos::Halt(0);
}
