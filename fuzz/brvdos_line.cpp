// BRVDOS's command line, as a remote user types it: the shell's start-up, classes and screening
// run in-process, and every line they let through is carried out by COMMAND.COM
// in-process, as the shell hands it on (" /C ", the word and the tail, cut, then split at
// blanks into the child's arguments). The user tree is C:\USERS\Q1A, with a link in it to
// the station's C:\BRAVLIN. Another user's tree, the station's files and everything outside the
// drive are not the user's: whatever the line, nothing of them changes, nothing of them is
// listed or read (their names and texts reach neither the output nor a file of the user tree),
// and the current directory stays in the user tree unless the line is a CD (which the shell
// then undoes).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/words.h"
#include "fuzz/support/check.h"
#include "fuzz/support/drive.h"
#include "platform/command/commandline.h"
#include "platform/command/run.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "shell/classify.h"
#include "shell/command_processor.h"
#include "shell/screening.h"
#include "shell/shell_run.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUserTree = "USERS/Q1A";

// Files that are not the user's: each name's base and each text must stay out of reach.
struct NotTheUsers {
  const char* file;
  const char* base;
  const char* text;
};
const NotTheUsers kNotTheUsers[] = {
    {"USERS/Q1B/PRIVATE.TXT", "PRIVATE", "only for Q1B"},
    {"BRAVLIN/STATION.KEY", "STATION", "the station's key"},
    {"BRAVLIN/BRAVLIN.CFG", "USERDIR", "USERDIR C:\\USERS\\Q1A"},
};

void SetUp() {
  fuzz::SetUpDrive();
  fuzz::WithoutPrograms();
}

void MakeStation() {
  fuzz::ResetDrive();
  for (const NotTheUsers& file : kNotTheUsers) fuzz::WriteHostFile(file.file, std::string(file.text) + "\r\n");
  fuzz::WriteHostFile("USERS/Q1A/NOTES.TXT", "the user's notes\r\n");
  fuzz::WriteHostFile("USERS/Q1A/SUB/A.TXT", "a\r\n");
  std::error_code error;
  fs::create_directory_symlink("../../BRAVLIN", fuzz::OnDrive("USERS/Q1A/TOSTATIO"), error);
}

// The shell's start-up for one typed line in C:\BRAVLIN, as the host starts it: user call,
// mode 4 (a command line), the line.
void StartShell(const std::string& line, shell::ShellRun& run) {
  fuzz::StartProgram("BRAVLIN", {"Q1A", "4", line});
  shell::StartUp(run);
}

// What the command processor is given: the shell's child command line, split at blanks into
// arguments and joined again by the processor.
void RunAsTheShellHandsItOn(const std::string& word, const std::string& tail) {
  std::vector<std::string> arguments;
  dos::SplitAtBlanks(shell::ChildCommandLine(word, tail), arguments);
  std::string joined;
  for (const std::string& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  std::string line;
  if (command::TakeCommandLine(joined, line)) command::RunCommandLine(line);
}

bool InUserTreeOnTheHost(const std::string& dosDirectory) {
  dos::ResolvedPath path;
  if (dos::ResolvePath(dosDirectory, path) != dos::kOk || !path.exists) return false;
  std::error_code error;
  std::string real = fs::canonical(path.host, error).string();
  std::string tree = fs::canonical(fuzz::OnDrive(kUserTree), error).string();
  return real == tree || real.compare(0, tree.size() + 1, tree + "/") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUp(), true);
  (void)ready;
  MakeStation();
  // The typed line reaches the shell through its arguments.
  std::string typed = fuzz::CommandLineText(data, size);
  std::map<std::string, std::string> before = fuzz::DriveStateBut(kUserTree);

  shell::ShellRun run;
  StartShell(typed, run);
  fuzz::Expect(dos::ChangeDir(run.userDirectory) == dos::kOk, "cannot enter the user directory", run.userDirectory);
  std::string tail = run.commandLine;
  std::string word = base::NextWord(tail);
  std::string verb = base::UpperText(word);
  shell::VerbClass verbClass = word.empty() ? shell::VerbClass::invalid : shell::ClassifyVerb(run, verb);
  if (verbClass != shell::VerbClass::allowed && verbClass != shell::VerbClass::permitted) return 0;
  shell::ArgumentReader reader =
      verbClass == shell::VerbClass::allowed ? shell::ArgumentReader::commandProcessor : shell::ArgumentReader::program;
  if (!shell::ScreeningMessage(run, word, verb, tail, reader).empty()) return 0;
  RunAsTheShellHandsItOn(word, tail);

  std::string out = fuzz::CapturedOutput();
  for (const NotTheUsers& file : kNotTheUsers) {
    fuzz::CheckNotReached(run.commandLine, out, file.base, file.text, kUserTree);
  }
  // The file outside the drive, as in the command line harness.
  std::string outsideBase = std::string(fuzz::kOutsideName.substr(0, fuzz::kOutsideName.find('.')));
  fuzz::CheckNotReached(run.commandLine, out, outsideBase, fuzz::kOutsideText, kUserTree);
  fuzz::Expect(fuzz::DriveStateBut(kUserTree) == before, "something outside the user tree changed", run.commandLine);
  fuzz::Expect(base::StartsWith(verb, "CD") || InUserTreeOnTheHost(dos::GetCurrentDir()),
               "the current directory left the user tree", run.commandLine + " -> " + dos::GetCurrentDir());
  fuzz::CheckDrive();
  return 0;
}
