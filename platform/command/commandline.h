// The command processor's own command line ("/C LINE") and the parts of one command line:
// redirections, the command name and what follows it.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/exec.h"

namespace command {

// The line after "/C" (the switch in any case, blanks before it allowed); false when the tail
// does not start with it.
bool TakeCommandLine(std::string_view tail, std::string& line);

enum class LineProblem { none, pipe, syntax };

// Takes every "> FILE", ">> FILE" and "< FILE" (glued or with blanks) out of line and leaves
// the rest as it stands. The last of each kind counts. With quotesProtect, characters inside
// double quotes are text (FIND's string). A "|" is a pipe, which is not offered; a
// redirection without a file name is a syntax error.
LineProblem TakeRedirections(std::string& line, bool quotesProtect, dos::Redirection& redirection);

// The command name ends at a blank or "/"; an internal command name also ends at "." or "\"
// ("CD..", "CD\", "ECHO."). args is the rest of the line right after the name.
void SplitCommandName(std::string_view line, std::string& name, std::string& args);

// The first word of a line as SplitCommandName sees it, upper-cased, before redirections are
// taken out: whether FIND's quotes protect its string.
bool StartsWithFind(std::string_view line);

}  // namespace command
