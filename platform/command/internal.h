// The internal commands. Each takes the text after its name (redirections taken out) and
// gives the exit code of the run: 0, or 1 when the command failed.
#pragma once

#include <string>
#include <string_view>

namespace command {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;

using InternalCommand = int (*)(const std::string& args);

// The command of a name in any letter case; nullptr when the name is no internal command.
InternalCommand FindInternal(std::string_view name);
bool IsInternal(std::string_view name);

int Dir(const std::string& args);
int ChangeDirectory(const std::string& args);
int Type(const std::string& args);
int Copy(const std::string& args);
int Echo(const std::string& args);
int ClearScreen(const std::string& args);
int Volume(const std::string& args);
int Memory(const std::string& args);
int Find(const std::string& args);
int Compare(const std::string& args);
int Tree(const std::string& args);

}  // namespace command
