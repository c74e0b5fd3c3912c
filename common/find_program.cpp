#include "common/find_program.h"

#include <cstdint>

#include "platform/dos/directory.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/search.h"

namespace {

constexpr const char* kEncoderName = "7PLUS.EXE";

bool IsProgramFile(const std::string& candidate) {
  uint8_t attributes = 0;
  if (dos::GetAttributes(candidate, attributes) != dos::kOk) return false;
  return (attributes & (dos::kDirectory | dos::kVolumeId)) == 0;
}

}  // namespace

std::string FindSevenPlus() { return FindProgram(kEncoderName); }

std::string FindSevenPlusOnPath() { return FindOnPath(kEncoderName); }

std::string FindProgram(const std::string& name) { return IsProgramFile(name) ? name : FindOnPath(name); }

std::string FindOnPath(const std::string& name) {
  std::string path = dos::GetEnv("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(';', start);
    if (end == std::string::npos) end = path.size();
    std::string entry = path.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    char last = entry.back();
    std::string candidate = entry + (last == '\\' || last == ':' ? "" : "\\") + name;
    if (IsProgramFile(candidate)) return candidate;
  }
  return "";
}
