// The environment of a run that none of the caller's DOS settings reach: no drive but those a
// test adds, the default PATH and COMSPEC, no TEMP, no DesqView, no make job server.
#pragma once

#include <map>
#include <string>

inline std::map<std::string, std::string> CleanEnvironment() {
  std::map<std::string, std::string> env;
  for (char letter = 'A'; letter <= 'Z'; ++letter) env[std::string("DOS_DRIVE_") + letter] = "";
  env["DOS_PATH"] = "Z:\\";
  env["DOS_COMSPEC"] = "Z:\\COMMAND.COM";
  env["DOS_TEMP"] = "";
  env["DOS_DESQVIEW"] = "0";
  env["MAKEFLAGS"] = "";
  return env;
}
