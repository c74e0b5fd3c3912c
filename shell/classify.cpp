#include "shell/classify.h"

#include <string>

#include "base/text.h"
#include "base/words.h"
#include "common/find_program.h"
#include "platform/dos/drives.h"
#include "platform/dos/program.h"
#include "platform/dos/search.h"
#include "shell/bounds.h"
#include "shell/builtins.h"
#include "shell/command_processor.h"
#include "shell/confinement.h"
#include "shell/console.h"
#include "shell/dialogue_directory.h"
#include "shell/handback_text.h"
#include "shell/screening.h"

namespace shell {

namespace {

const char* const kAllowedWords[] = {"ECHO", "MEM", "CD", "DIR", "CLS", "COPY", "COMP", "FIND", "TREE", "TYPE", "VOL"};

const char* const kRefusedWords[] = {
    "MOVE",   "DELETE",  "DEL",   "ERASE",  "FORMAT",  "CHKDSK",   "DISKCOPY", "ATTRIB", "BACKUP", "ASSIGN",
    "APPEND", "COMMAND", "CTTY",  "DEBUG",  "DELTREE", "DOSSHELL", "FDISK",    "JOIN",   "LABEL",  "MODE",
    "MORE",   "PATH",    "PAUSE", "RENAME", "REPLACE", "RM",       "RMDIR",    "SHARE",  "SUBST",  "XCOPY"};

const char* const kHostWords[] = {"L", "LL", "L@", "L>", "R", "N", "K", "SYS", "SP", "SB", "S", "XR", "L<", "LM"};

constexpr const char* kIntegrityMessage = "ERROR: System integrity violation has been detected. Cancelled!";
constexpr const char* kInvalidMessage = "ERROR: Invalid command or program name.";

template <size_t N>
bool InTable(const char* const (&table)[N], const std::string& verb) {
  for (const char* entry : table) {
    if (verb == entry) return true;
  }
  return false;
}

// The command processor looks for a program in the current directory first and then along
// PATH: one it would find in the user tree (put there with YPUT) would run in place of the
// permitted one.
bool ProgramInUserTree(const ShellRun& run, const std::string& verb) {
  std::string program = common::FindCommand(verb, "");
  return !program.empty() && InUserTree(run, program);
}

[[noreturn]] void EndDialogue() {
  DeleteStateFile();
  dos::Halt(kDialogueEnded);
}

// Screens the arguments; runs the command; undoes a CD that left the user tree; stores the
// dialogue's new directory.
void ScreenAndRun(const ShellRun& run, const std::string& word, const std::string& verb, const std::string& tail,
                  ArgumentReader reader) {
  std::string message = ScreeningMessage(run, word, verb, tail, reader);
  if (!message.empty()) {
    ConsoleWriteLine(message);
    return;
  }
  // What would start a program waits for a kernel that can hold it, and what may write much
  // (COPY, a program) for room in the tree.
  if (KernelConfinementMissing(run, dos::KernelConfinementVersion())) {
    ConsoleWriteLine(kNoKernelMessage);
    return;
  }
  if ((verb == "COPY" || reader == ArgumentReader::program) && UserTreeFull(run)) {
    ConsoleWriteLine(kTreeFullMessage);
    return;
  }
  RunThroughCommandProcessor(run, word, tail);
  std::string newDirectory = CurrentDirectory();
  if (base::StartsWith(verb, "CD")) {
    // A directory longer than a shell text would be stored cut, naming another place or none.
    bool fits = dos::GetCurrentDir().size() <= kShellText;
    bool left = !fits || !base::Contains(newDirectory, DosUserDirectory(run)) || !InUserTree(run, newDirectory);
    if (left) {
      ConsoleWriteLine(kCdMessage);
      ChangeToDirectory(run.userDirectory);
      newDirectory = CurrentDirectory();
    }
  }
  WriteStateFile(newDirectory);
}

}  // namespace

bool MarkerFileExists(const ShellRun& run, const std::string& verb) {
  for (const char* character : {"*", "?", "\\", "/", ":", "."}) {
    if (base::Contains(verb, character)) return false;
  }
  // Found by a search for normal files: its content is never read. A marker is a file of that
  // very name, never the alias of a longer one ("evil.dosx" is EVIL~1.DOS to DOS programs).
  dos::SearchRec marker;
  return dos::FindFirst(run.startDirectory + "\\" + verb + ".DOS", dos::kArchive, marker) == 0 &&
         marker.name == marker.hostName;
}

// The built-ins and transfers are known by the first three (VER) or four characters of the
// verb, so VERIFY is VER and TIMEOUT is TIME; the other tables hold whole verbs.
VerbClass ClassifyVerb(const ShellRun& run, const std::string& verb) {
  if (verb == "EXIT") return VerbClass::exit;
  if (InTable(kAllowedWords, verb)) return VerbClass::allowed;
  if (InTable(kRefusedWords, verb)) return VerbClass::refused;
  if (base::StartsWith(verb, "VER")) return VerbClass::version;
  if (base::StartsWith(verb, "HELP")) return VerbClass::help;
  if (base::StartsWith(verb, "DATE")) return VerbClass::date;
  if (base::StartsWith(verb, "TIME")) return VerbClass::time;
  if (base::StartsWith(verb, "YPUT")) return VerbClass::yput;
  if (base::StartsWith(verb, "YGET")) return VerbClass::yget;
  if (InTable(kHostWords, verb)) return VerbClass::host;
  if (MarkerFileExists(run, verb) && !ProgramInUserTree(run, verb)) return VerbClass::permitted;
  return VerbClass::invalid;
}

void ClassifyAndRun(const ShellRun& run) {
  std::string tail = run.commandLine;
  std::string word = base::NextWord(tail);
  if (word.empty()) return;
  std::string verb = base::UpperText(word);

  switch (ClassifyVerb(run, verb)) {
    case VerbClass::exit: EndDialogue();
    case VerbClass::allowed: return ScreenAndRun(run, word, verb, tail, ArgumentReader::commandProcessor);
    case VerbClass::permitted: return ScreenAndRun(run, word, verb, tail, ArgumentReader::program);
    case VerbClass::refused: ConsoleWriteLine(kIntegrityMessage); EndDialogue();
    case VerbClass::version: return WriteVersion();
    case VerbClass::help: return HelpLookup(run, tail);
    case VerbClass::date: return WriteDate();
    case VerbClass::time: return WriteTime();
    case VerbClass::yput: return Transfer(run, "YPUT", "YU ", tail);
    case VerbClass::yget: return Transfer(run, "YGET", "YD ", tail);
    case VerbClass::host:
      // Bytes that a host may read otherwise (code page letters, DEL) never reach it.
      if (PlainHostText(tail)) HandBack(verb + " " + tail);
      break;
    case VerbClass::invalid: break;
  }
  ConsoleWriteLine(kInvalidMessage);
}

}  // namespace shell
