/*
 * Finds the function for a command name in one table, where two names may share a function.
 * IsInternal asks FindInternal, so the two cannot disagree.
 */
#include "platform/command/internal.h"

#include "base/text.h"

namespace command {

namespace {

struct InternalEntry {
  std::string_view name;
  InternalCommand run;
};

// Names must be in upper case here, since FindInternal compares them with the upper-cased name.
constexpr InternalEntry kInternalCommands[] = {
    {"DIR", Dir},    {"CD", ChangeDirectory}, {"CHDIR", ChangeDirectory}, {"TYPE", Type},
    {"COPY", Copy},  {"ECHO", Echo},          {"CLS", ClearScreen},       {"VOL", Volume},
    {"MEM", Memory}, {"FIND", Find},          {"COMP", Compare},          {"TREE", Tree},
};

}  // namespace

InternalCommand FindInternal(std::string_view name) {
  std::string verb = base::UpperCase(name);
  for (const InternalEntry& entry : kInternalCommands) {
    if (entry.name == verb) return entry.run;
  }
  return nullptr;
}

bool IsInternal(std::string_view name) { return FindInternal(name) != nullptr; }

}  // namespace command
