#include "platform/host/extract.h"

#include "common/find_program.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

namespace host {

int RunStationExtract(const std::string& incomingPath, const std::string& manager, int& exitCode) {
  exitCode = 0;
  std::string full = dos::FullPath(incomingPath);
  std::string directory, name;
  dos::SplitLastName(full, directory, name);
  if (int error = dos::ChangeCurrentDir(directory)) return error;
  std::string program = common::FindProgram(manager);
  if (program.empty()) {
    dos::NoteFailure(dos::kFileNotFound, manager + " (in " + directory + " and on PATH)");
    return dos::kFileNotFound;
  }
  dos::WriteOutLine("Running " + manager + " EXTRACT " + full + " in " + directory);
  return dos::Exec(program, "EXTRACT " + full, exitCode);
}

}  // namespace host
