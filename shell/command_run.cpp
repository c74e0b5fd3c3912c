#include "shell/command_run.h"

#include "base/text.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "shell/classify.h"
#include "shell/confinement.h"
#include "shell/dialogue_directory.h"
#include "shell/prompt.h"

namespace shell {

namespace {

// The dialogue's directory, the first line of the state file; a run without an opened
// dialogue (no state file) ends here with its I/O error.
std::string ReadStateFile() {
  dos::DosFile file;
  dos::Check(dos::OpenFile(kStateFile, dos::OpenMode::Read, file));
  std::string directory;
  dos::ReadLine(file, directory);
  dos::Check(file.error);
  return base::Cut(directory, kShellText);
}

}  // namespace

void CommandRun(const ShellRun& run) {
  ChangeToDirectory(ReadStateFile());
  // The state file may lie in the user tree (it does when the start directory is the user
  // directory), so a transfer could have rewritten it: a directory outside the tree is not
  // the dialogue's.
  if (!InUserTree(run, CurrentDirectory())) ChangeToDirectory(run.userDirectory);
  ClassifyAndRun(run);
  WritePrompt(run);
  dos::Halt(kLineHandled);
}

}  // namespace shell
