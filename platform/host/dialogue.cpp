#include "platform/host/dialogue.h"

#include "common/find_program.h"
#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

namespace {

// BRVDOS's exit codes, as far as the host follows them.
enum ShellExit : int { kEnded = 0, kOpened = 1, kHostCommand = 3, kHandled = 4, kNoHostConfiguration = 16 };

constexpr const char* kOpenMode = "0";
constexpr const char* kLineMode = "1";

struct Dialogue {
  std::string startDirectory;  // where BRAVLIN.CFG lies: BRVDOS starts there every time
  std::string brvdos;
  std::string call;
};

// One BRVDOS run from the start directory. The user's line reaches it only as its command
// line: its standard input is the null device, so a command that asks (COMP) gets no answer.
int RunShell(const Dialogue& dialogue, const std::string& words, int& exitCode, std::string& output) {
  if (int error = dos::ChangeCurrentDir(dialogue.startDirectory)) return error;
  dos::Redirection noInput;
  noInput.input = "NUL";
  return dos::ExecCapturingOutput(dialogue.brvdos, dialogue.call + " " + words, exitCode, output, noInput);
}

// Shows what a run wrote and says whether the dialogue goes on; result is bravlin's exit code
// when it does not. A fatal report of BRVDOS ends with a line end, a host command never does:
// that tells DOS error 3 from exit code 3.
bool Follow(int exitCode, const std::string& output, int& result) {
  bool hostCommand = exitCode == kHostCommand && !(StartsWith(output, "Runtime error") && Contains(output, "\r\n"));
  if (hostCommand) {
    dos::WriteOutLine("Host command: " + output);
    return true;
  }
  dos::WriteOut(output);
  if (exitCode == kOpened || exitCode == kHandled) return true;
  result = exitCode;
  if (exitCode == kNoHostConfiguration) {
    dos::WriteOutLine("bravlin: BRVDOS cannot open BRAVLIN.CFG in " + std::string(dos::GetCurrentDir()));
  } else if (exitCode != kEnded) {
    dos::WriteOutLine("bravlin: BRVDOS ended with DOS error " + std::to_string(exitCode) + ": " +
                      std::string(dos::ErrorText(exitCode)));
  }
  return false;
}

// Runs BRVDOS on one line and follows it; false when the dialogue is over.
bool Step(const Dialogue& dialogue, const std::string& words, int& result) {
  int exitCode = 0;
  std::string output;
  if (int error = RunShell(dialogue, words, exitCode, output)) {
    dos::WriteOutLine("bravlin: BRVDOS cannot be started: " + std::string(dos::ErrorText(error)));
    result = error;
    return false;
  }
  if (!Follow(exitCode, output, result)) return false;
  // BRVDOS writes no prompt after a host command; an empty line brings it back.
  if (exitCode == kHostCommand) return Step(dialogue, kLineMode, result);
  return true;
}

}  // namespace

int RunDosDialogue(const std::string& call) {
  Dialogue dialogue;
  dialogue.startDirectory = dos::GetCurrentDir();
  dialogue.call = call;
  std::string found = FindProgram("BRVDOS");
  if (found.empty()) {
    dos::WriteOutLine("bravlin: BRVDOS not found");
    return dos::kFileNotFound;
  }
  dialogue.brvdos = dos::FullPath(found);

  int result = 0;
  if (!Step(dialogue, kOpenMode, result)) return result;
  std::string line;
  while (dos::ReadInputLine(line)) {
    if (!Step(dialogue, std::string(kLineMode) + " " + line, result)) return result;
  }
  // The end of the input ends the dialogue as EXIT does.
  if (!Step(dialogue, std::string(kLineMode) + " EXIT", result)) return result;
  return 0;
}
