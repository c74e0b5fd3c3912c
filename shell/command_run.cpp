#include "common/text.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "shell/classify.h"
#include "shell/console.h"
#include "shell/prompt.h"
#include "shell/runs.h"

namespace {

// The dialogue's directory, the first line of the state file; a run without an opened
// dialogue (no state file) ends here with its I/O error.
std::string ReadStateFile() {
  dos::DosFile file;
  dos::Check(dos::OpenFile(kStateFile, dos::OpenMode::Read, file));
  std::string directory;
  dos::ReadLine(file, directory);
  dos::Check(file.error);
  dos::Check(dos::CloseFile(file));
  return Cut(directory, kShellText);
}

}  // namespace

void CommandRun(const ShellRun& run) {
  ChangeToDirectory(ReadStateFile());
  ClassifyAndRun(run);
  WritePrompt(run);
  dos::Halt(kLineHandled);
}
