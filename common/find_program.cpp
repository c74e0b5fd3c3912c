/*
 * Turns a program name into a path by testing candidate files one at a time and returning the
 * first that exists; an empty string means no hit. The plain search tries the name exactly as
 * given, first as it stands and then joined to each PATH entry. The command search can also try
 * extensions, and takes its first directory from the caller. PATH is read afresh whenever a search
 * reaches it.
 */
#include "common/find_program.h"

#include <cstdint>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace common {

namespace {

constexpr const char* kEncoderName = "7PLUS.EXE";

bool IsProgramFile(const std::string& candidate) {
  uint8_t attributes = 0;
  if (dos::GetAttributes(candidate, attributes) != dos::kOk) return false;
  return (attributes & (dos::kDirectory | dos::kVolumeId)) == 0;
}

// The PATH entries in order, empty ones left out.
std::vector<std::string> PathEntries() {
  std::string path = dos::GetEnv("PATH");
  std::vector<std::string> entries;
  size_t start = 0;
  // The loop ends because start steps past each separator and becomes size + 1 after the last
  // entry. For "A;;B" the middle entry has end equal to start and is left out, giving "A" and "B".
  while (start <= path.size()) {
    size_t end = path.find(';', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) entries.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

constexpr const char* kCommandExtensions[] = {"", ".COM", ".EXE"};

// The command's file in one directory ("" is the current one), tried with each extension.
std::string CommandIn(const std::string& dir, const std::string& name, bool hasExtension) {
  std::string base = dos::JoinPath(dir, name);
  if (hasExtension) return IsProgramFile(base) ? base : "";
  for (const char* extension : kCommandExtensions) {
    if (IsProgramFile(base + extension)) return base + extension;
  }
  return "";
}

}  // namespace

std::string FindSevenPlus() { return FindProgram(kEncoderName); }

std::string FindSevenPlusOnPath() { return FindOnPath(kEncoderName); }

std::string FindProgram(const std::string& name) { return IsProgramFile(name) ? name : FindOnPath(name); }

std::string FindOnPath(const std::string& name) {
  for (const std::string& entry : PathEntries()) {
    std::string candidate = dos::JoinPath(entry, name);
    if (IsProgramFile(candidate)) return candidate;
  }
  return "";
}

std::string FindCommand(const std::string& name, const std::string& dir) {
  std::string where, last;
  dos::SplitLastName(name, where, last);
  if (last.empty() || last == "." || last == "..") return "";
  // Only the last component is tested, so a dot in a directory name does not count as an
  // extension.
  bool hasExtension = last.find('.') != std::string::npos;
  if (!where.empty()) return CommandIn("", name, hasExtension);
  if (std::string found = CommandIn(dir, name, hasExtension); !found.empty()) return found;
  for (const std::string& entry : PathEntries()) {
    if (std::string found = CommandIn(entry, name, hasExtension); !found.empty()) return found;
  }
  return "";
}

}  // namespace common
