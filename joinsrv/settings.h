// The join server's settings, filled from its command-line switches.
#pragma once

#include <string>

namespace joinsrv {

// Exit code when a directory was not given.
constexpr int kExitNotConfigured = 8;

struct JoinSettings {
  std::string workingDir;      // where the part files lie; upper-cased, ends in "\" once set
  std::string completedDir;    // where the completed files go; upper-cased, ends in "\" once set
  std::string configFileName;  // only echoed: no configuration file is read
};

}  // namespace joinsrv
