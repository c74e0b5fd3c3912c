#include "shell/console.h"

#include <string>

#include "base/text.h"
#include "platform/dos/console.h"
#include "shell/shell_run.h"

namespace shell {

void ConsoleWrite(std::string_view text) { dos::WriteOut(base::Cut(text, kShellText)); }

// The cut falls after CR LF is added, so 127 characters of text keep only the CR.
void ConsoleWriteLine(std::string_view text) { ConsoleWrite(std::string(text) + "\r\n"); }

}  // namespace shell
