#include "shell/dialogue_directory.h"

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "shell/shell_run.h"

namespace shell {

std::string CurrentDirectory() { return base::UpperText(dos::GetCurrentDir()); }

void ChangeToDirectory(const std::string& directory) { dos::Check(dos::ChangeCurrentDir(directory)); }

void WriteStateFile(const std::string& directory) { dos::Check(dos::WriteWholeFile(kStateFile, directory + "\r\n")); }

void DeleteStateFile() { dos::Check(dos::DeleteFile(kStateFile)); }

}  // namespace shell
