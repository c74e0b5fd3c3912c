#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The time stamp of a set: the DOS packed date and time of the original file, 0 when
// unknown. It is written with 8 hex digits at most; other programs may write more digits,
// of which only the low 32 bits mean anything.

namespace sevenplus {

// "[58CF645C]", "[0]" for an unknown time.
std::string StampText(std::uint32_t stamp);

// Reads the hex digits after the first "[" of the text; 0 when there are none.
std::uint32_t ReadStamp(std::string_view text);

}  // namespace sevenplus
