// Writing one COPY target from its sources, whole or not at all: the bytes go to a temporary
// file in the target's directory, which takes the target's place only once it is complete.
#pragma once

#include <string>
#include <vector>

namespace command {

struct CopySource {
  std::string path;
  bool ascii = false;  // up to the first end-of-file mark
};

// Writes the sources one after another into target (ending it with an end-of-file mark when
// markEnd), and gives it the first source's time stamp when keepTime, else the DOS clock's.
// A DOS error when it fails; the target is then as it was (or absent, when it was).
int WriteCopyTarget(const std::vector<CopySource>& sources, const std::string& target, bool markEnd, bool keepTime);

}  // namespace command
