#include "platform/host/dialogue.h"

#include "base/text.h"
#include "common/find_program.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"
#include "platform/dos/private_folder.h"
#include "platform/host/session_log.h"

namespace host {

namespace {

// BRVDOS's exit codes, as far as the host follows them.
enum ShellExit : int { kEnded = 0, kOpened = 1, kHostCommand = 3, kHandled = 4, kNoHostConfiguration = 16 };

constexpr const char* kOpenMode = "0";
constexpr const char* kLineMode = "1";

// BRVDOS writes a host command line in one write of at most 128 characters, without a line end.
constexpr size_t kLongestHostCommand = 128;

constexpr const char* kStateFolder = "C:\\BRAVLIN";
constexpr const char* kStateName = "@@DIR";

struct Dialogue {
  std::string startDirectory;  // where BRAVLIN.CFG lies: BRVDOS starts there every time
  std::string brvdos;
  std::string call;
  UserLink* link = nullptr;
};

// One BRVDOS run from the start directory, its output shown as it comes. Only what may still
// be a host command is held back (output): a text that BRVDOS's exit code 3 tells apart from
// DOS error 3, whose report ends with a line end. The user's line reaches BRVDOS only as its
// command line: its standard input is the null device, so a command that asks (COMP) gets no
// answer. A run whose user is gone or whose time is over is stopped; cut says why.
int RunShell(const Dialogue& dialogue, const std::string& words, dos::OnStop onStop, int& exitCode, std::string& held,
             bool& holding, dos::Waited& cut) {
  held.clear();
  holding = true;
  cut = dos::Waited::kReady;
  if (int error = dos::ChangeCurrentDir(dialogue.startDirectory)) return error;
  dos::Redirection noInput;
  noInput.input = "NUL";
  dos::RunningChild child;
  if (int error = dos::StartChildWithOutput(dialogue.brvdos, dialogue.call + " " + words, child, noInput)) {
    return error;
  }
  while (true) {
    std::string chunk;
    dos::Waited waited = dos::ReadSome(child.output.fd, chunk, TimeLeft(*dialogue.link), onStop);
    if (waited == dos::Waited::kEnded) break;
    if (waited == dos::Waited::kReady) {
      if (holding) {
        held += chunk;
        if (held.size() <= kLongestHostCommand && !base::Contains(held, "\r\n")) continue;
        holding = false;
        chunk.swap(held);
        held.clear();
      }
      waited = Show(*dialogue.link, chunk, onStop);
      if (waited == dos::Waited::kReady) continue;
    }
    cut = waited;
    dos::StopChild(child);
    break;
  }
  return dos::EndChild(child, exitCode);
}

// Shows what a run left and says whether the dialogue goes on; result is bravlin's exit code
// when it does not.
bool Follow(const Dialogue& dialogue, int exitCode, const std::string& held, bool holding, int& result) {
  UserLink& link = *dialogue.link;
  if (exitCode == kHostCommand && holding) {
    Show(link, "Host command: " + held + "\r\n");
    return true;
  }
  Show(link, held);
  if (exitCode == kOpened || exitCode == kHandled) return true;
  result = exitCode;
  if (exitCode == kNoHostConfiguration) {
    Show(link, "bravlin: BRVDOS cannot open BRAVLIN.CFG in " + std::string(dos::GetCurrentDir()) + "\r\n");
  } else if (exitCode != kEnded) {
    Show(link, "bravlin: BRVDOS ended with DOS error " + std::to_string(exitCode) + ": " +
                   std::string(dos::ErrorText(exitCode)) + "\r\n");
  }
  return false;
}

// Runs BRVDOS on one line and follows it; false when the dialogue is over (cut tells when it
// was stopped). exitCode is BRVDOS's.
bool Step(const Dialogue& dialogue, const std::string& words, int& result, int& exitCode, dos::Waited& cut,
          dos::OnStop onStop = dos::OnStop::kWake) {
  exitCode = 0;
  std::string held;
  bool holding = true;
  if (int error = RunShell(dialogue, words, onStop, exitCode, held, holding, cut)) {
    Show(*dialogue.link, "bravlin: BRVDOS cannot be started: " + std::string(dos::ErrorText(error)) + "\r\n");
    result = error;
    return false;
  }
  if (cut != dos::Waited::kReady) return false;
  if (!Follow(dialogue, exitCode, held, holding, result)) return false;
  // BRVDOS writes no prompt after a host command; an empty line brings it back.
  int promptExitCode = 0;
  if (exitCode == kHostCommand) return Step(dialogue, kLineMode, result, promptExitCode, cut, onStop);
  return true;
}

// The line a dialogue ends with when the host ends it.
const char* ClosingLine(Heard heard) {
  switch (heard) {
    case Heard::kIdle: return "\r\nNo input for too long: the DOS dialogue ends.\r\n";
    case Heard::kSessionOver: return "\r\nThe time of the DOS dialogue is over: it ends.\r\n";
    case Heard::kStopped: return "\r\nThe station stops: the DOS dialogue ends.\r\n";
    default: return "";
  }
}

Heard HeardOfCut(dos::Waited cut) {
  if (cut == dos::Waited::kStopped) return Heard::kStopped;
  if (cut == dos::Waited::kTimedOut) return Heard::kSessionOver;
  return Heard::kEnded;
}

// Ends the dialogue as EXIT does, after the closing line; a stop no longer cuts it short, and
// a user who does not read holds it back only briefly.
int CloseDialogue(const Dialogue& dialogue, Heard why, SessionLog* log) {
  UserLink& link = *dialogue.link;
  link.endsAt = dos::NowMilliseconds() + kClosingLineMs;
  Show(link, ClosingLine(why), dos::OnStop::kGoOn);
  int result = 0, exitCode = 0;
  dos::Waited cut = dos::Waited::kReady;
  Step(dialogue, std::string(kLineMode) + " EXIT", result, exitCode, cut, dos::OnStop::kGoOn);
  if (log != nullptr) NoteEnd(*log, std::string(HeardText(why)) + ", EXIT exit code " + std::to_string(exitCode));
  return result;
}

}  // namespace

int HoldDosDialogue(const std::string& call, UserLink& link, SessionLog* log) {
  Dialogue dialogue;
  dialogue.startDirectory = dos::GetCurrentDir();
  dialogue.call = call;
  dialogue.link = &link;
  std::string found = common::FindProgram("BRVDOS");
  if (found.empty()) {
    Show(link, "bravlin: BRVDOS not found\r\n");
    return dos::kFileNotFound;
  }
  dialogue.brvdos = dos::FullPath(found);

  int result = 0, exitCode = 0;
  dos::Waited cut = dos::Waited::kReady;
  if (!Step(dialogue, kOpenMode, result, exitCode, cut)) {
    if (cut != dos::Waited::kReady) return CloseDialogue(dialogue, HeardOfCut(cut), log);
    if (log != nullptr) NoteEnd(*log, "not opened, exit code " + std::to_string(result));
    return result;
  }
  while (true) {
    std::string line;
    Heard heard = NextLine(link, line);
    if (heard == Heard::kDropped) {
      line.clear();  // the prompt again
    } else if (heard != Heard::kLine) {
      return CloseDialogue(dialogue, heard, log);
    }
    bool goesOn = Step(dialogue, std::string(kLineMode) + " " + line, result, exitCode, cut);
    if (log != nullptr && heard == Heard::kLine) NoteLine(*log, line, exitCode);
    if (cut != dos::Waited::kReady) return CloseDialogue(dialogue, HeardOfCut(cut), log);
    if (!goesOn) {
      if (log != nullptr) NoteEnd(*log, "dialogue ended, exit code " + std::to_string(exitCode));
      return result;
    }
  }
}

bool KeepDialogueApart(UserLink& link, bool own) {
  if (own && dos::MakeFolderPrivate(kStateFolder, kStateName) == dos::kOk) return true;
  bool busy = false;
  int error = dos::TakeFolderTurn(kStateFolder, busy);
  if (error == dos::kPathNotFound) return true;  // without C:\BRAVLIN there is no state to share: BRVDOS says so
  if (error == dos::kOk && !busy) return true;
  Show(link, busy ? std::string("Another DOS dialogue is open at this station; please try later.\r\n")
                  : "bravlin: the station's turn cannot be taken: " + std::string(dos::ErrorText(error)) + "\r\n");
  return false;
}

int RunDosDialogue(const std::string& call, std::optional<dos::Charset> charset) {
  UserLink link;
  bool terminal = dos::IsTerminalHandle(dos::kStandardInput);
  // Ctrl-C at a terminal drops the typed line (the terminal does); elsewhere it stops.
  dos::CatchStopSignals(!terminal);
  bool shownOnTerminal = terminal || dos::IsTerminalHandle(dos::kStandardOutput);
  link.charset = charset ? *charset : shownOnTerminal ? dos::TerminalCharset() : dos::Charset::kCp437;
  // The station's own terminal keeps the shared state file (the station's turn).
  if (!KeepDialogueApart(link, !terminal)) return dos::kAccessDenied;
  return HoldDosDialogue(call, link, nullptr);
}

}  // namespace host
