// Runs of host tools (cmake, make, bash, groff, man) get the host's PATH and nothing else of
// the test's environment; the tests add what each run needs.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

inline std::map<std::string, std::string> HostToolsEnvironment() {
  const char* path = std::getenv("PATH");
  return {{"PATH", path != nullptr ? path : "/usr/bin:/bin"}};
}
