/*
 * Writes and reads the bracketed hex form of a set's time stamp.
 */
#include "platform/sevenplus/stamp.h"

#include "platform/sevenplus/hexnumber.h"

namespace sevenplus {

std::string StampText(std::uint32_t stamp) { return "[" + HexText(stamp, 1) + "]"; }

std::uint32_t ReadStamp(std::string_view text) {
  std::size_t open = text.find('[');
  if (open == std::string_view::npos) return 0;
  std::uint32_t stamp = 0;
  for (std::size_t i = open + 1; i < text.size() && HexDigitValue(text[i]) >= 0; ++i) {
    // Digits beyond eight push the first ones out, so [158CF645C] reads as 58CF645C.
    stamp = stamp << 4 | static_cast<std::uint32_t>(HexDigitValue(text[i]));
  }
  return stamp;
}

}  // namespace sevenplus
