// A 7PLUS.EXE for fault tests: it deletes the DOS file that the DOS variable FAULT_DELETE
// names (a file to send, an incoming message file), then runs the real encoder T:\7PLUS.EXE
// with the same command tail and ends with its exit code. So a file vanishes between the
// caller's check and the encoder's work, as another program on the machine could make it.
#include "platform/dos/dos.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::string victim = dos::GetEnv("FAULT_DELETE");
  if (!victim.empty()) dos::DeleteFile(victim);
  int exitCode = 0;
  dos::Check(dos::Exec("T:\\7PLUS.EXE", dos::CommandTail(), exitCode));
  dos::Halt(exitCode);
}
