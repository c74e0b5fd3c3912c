// The work directory as the run uses it.
#pragma once

#include <string>

namespace manager {

// The work directory made full against the current directory (the start directory): the
// encoder and the answers to error files run in other directories, where a relative work
// directory names another place. A full one, or one on a missing path, stays as it is.
std::string FullWorkDir(const std::string& workDir);

}  // namespace manager
