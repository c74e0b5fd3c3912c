/*
 * Parses a part selection such as "1-3,7" into spans and answers questions about it. Commas
 * separate the spans, and one bad piece fails the whole text. A range without spans stands for all
 * parts, which both query functions treat as a case of its own.
 */
#include "platform/sevenplus/partrange.h"

#include <algorithm>
#include <cstdint>

#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/partplan.h"

namespace sevenplus {

namespace {

// A range may reach past the last part ("1-1234" asks for all of them); such numbers only
// need to stay countable.
constexpr std::uint32_t kLargestRangeNumber = 65535;

bool ReadPartNumber(std::string_view text, int& part) {
  std::uint32_t value = 0;
  // Parts count from 1, so 0 is refused.
  if (!ReadDecimal(text, kLargestRangeNumber, value) || value == 0) return false;
  part = static_cast<int>(value);
  return true;
}

bool ReadSpan(std::string_view text, PartSpan& span) {
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ReadPartNumber(text, span.first)) return false;
    span.last = span.first;
    return true;
  }
  std::string_view first = text.substr(0, dash);
  std::string_view last = text.substr(dash + 1);
  if (first.empty() && last.empty()) return false;
  // An open side, as in "5-" or "-5", keeps the value a fresh PartSpan has, so the span is reset
  // before either number is read. A lone "-" has been refused above.
  span = PartSpan{};
  if (!first.empty() && !ReadPartNumber(first, span.first)) return false;
  if (!last.empty() && !ReadPartNumber(last, span.last)) return false;
  // "7-3" means the same as "3-7"; PartInRange needs first to be the smaller.
  if (span.first > span.last) std::swap(span.first, span.last);
  return true;
}

}  // namespace

bool ReadPartRange(std::string_view text, PartRange& range) {
  range.spans.clear();
  while (true) {
    std::size_t comma = text.find(',');
    PartSpan span;
    // An empty piece fails as well, so "" and "1," are refused. The spans read before the failure
    // stay in the range, so a caller must not use it after false.
    if (!ReadSpan(text.substr(0, comma), span)) return false;
    range.spans.push_back(span);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool PartInRange(const PartRange& range, int part) {
  if (range.spans.empty()) return true;
  return std::any_of(range.spans.begin(), range.spans.end(),
                     [part](const PartSpan& span) { return part >= span.first && part <= span.last; });
}

int LowestPartInRange(const PartRange& range) {
  // Starts one above the highest possible part. If every span begins beyond kMaxParts, the answer
  // is 256, a part that no set has.
  int lowest = kMaxParts + 1;
  for (const PartSpan& span : range.spans) lowest = std::min(lowest, span.first);
  return range.spans.empty() ? 1 : lowest;
}

}  // namespace sevenplus
