// A 7PLUS.EXE for fault tests. It deletes the DOS file that the DOS variable FAULT_DELETE
// names (a file to send, an incoming message file), then runs the real encoder T:\7PLUS.EXE
// with the same command tail and ends with its exit code. So a file vanishes between the
// caller's check and the encoder's work, as another program on the machine could make it.
// FAULT_STEP makes it the decoder of a crash instead:
//   kill-before  kills its caller (KAMBU) with SIGKILL before the real run, which never comes;
//   kill-after   the real run, then the kill of its caller;
//   half         writes the first half of FAULT_TEXT as the file FAULT_HALF and ends with 137,
//                as a decoder of another make killed while it writes in place;
//   fail         ends with 31 (general failure) and does nothing.
#include <signal.h>
#include <unistd.h>

#include "platform/dos/dos.h"

namespace {

constexpr int kKilledDecoderExit = 137;

int RunReal() {
  int exitCode = 0;
  dos::Check(dos::Exec("T:\\7PLUS.EXE", dos::CommandTail(), exitCode));
  return exitCode;
}

[[noreturn]] void KillCaller() {
  dos::FlushConsole();
  ::kill(::getppid(), SIGKILL);
  ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  std::string victim = dos::GetEnv("FAULT_DELETE");
  if (!victim.empty())
    dos::IgnoreError(dos::DeleteFile(victim), "the fault is a file gone; one missing already serves");
  std::string step = dos::GetEnv("FAULT_STEP");
  if (step == "kill-before") KillCaller();
  if (step == "fail") dos::Halt(dos::kGeneralFailure);
  if (step == "half") {
    std::string text = dos::GetEnv("FAULT_TEXT");
    dos::Check(dos::WriteWholeFile(dos::GetEnv("FAULT_HALF"), text.substr(0, text.size() / 2)));
    dos::Halt(kKilledDecoderExit);
  }
  int exitCode = RunReal();
  if (step == "kill-after") KillCaller();
  dos::Halt(exitCode);
}
