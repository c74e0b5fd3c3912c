// The DOS environment: a DOS variable NAME is the host variable DOS_NAME.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// PATH defaults to "Z:\", COMSPEC to "Z:\COMMAND.COM"; other variables to "".
std::string GetEnv(std::string_view name);

}  // namespace dos
