/*
 * Looks up a DOS variable under its host name, with built-in defaults for two unset ones.
 */
#include "platform/dos/environment.h"

#include <cstdlib>

namespace dos {

std::string GetEnv(std::string_view name) {
  std::string hostName = "DOS_" + std::string(name);
  const char* value = std::getenv(hostName.c_str());
  // A variable set to empty text counts as set and suppresses the default.
  if (value != nullptr) return value;
  if (name == "PATH") return "Z:\\";
  if (name == "COMSPEC") return "Z:\\COMMAND.COM";
  return "";
}

}  // namespace dos
