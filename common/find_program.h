// Finding a program as DOS finds a command: a command name for the command processor, and
// "7PLUS.EXE" as the manager and the join server look for it.
#pragma once

#include <string>

namespace common {

// name when it is in the current directory, else the first PATH entry holding it (entry + "\"
// unless the entry ends in "\" or ":", + name); "" when none does. A directory or volume label
// of that name is no hit.
std::string FindProgram(const std::string& name);

// As FindProgram, but only along PATH: for a current directory that holds files from outside.
std::string FindOnPath(const std::string& name);

// FindProgram("7PLUS.EXE").
std::string FindSevenPlus();

// FindOnPath("7PLUS.EXE").
std::string FindSevenPlusOnPath();

// The file a command name runs, as the command processor finds it: a name with an extension
// as it stands, one without as NAME (a host program such as kambu), NAME.COM, NAME.EXE, in
// that order; first in dir, then in each PATH entry in turn. A name with a drive or a
// directory is looked up there alone. "" when none is found.
std::string FindCommand(const std::string& name, const std::string& dir);

}  // namespace common
