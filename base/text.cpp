/*
 * Searches, cuts, converts and splits strings byte by byte, with no regard to locale or character
 * set. PositionOf turns a zero-based find into a 1-based position with 0 for absent, and
 * TextBefore, TextAfter and CutAtEndOfFileMark build on that convention. The functions share no
 * state; text results are new strings, while CutAtEndOfFileMark edits its argument in place.
 */
#include "base/text.h"

#include <cstring>

namespace base {

namespace {

constexpr size_t kPadMax = 8;
constexpr size_t kUpperMax = 128;

}  // namespace

std::string TextFrom(std::string_view s, long k, long n) {
  if (k < 1) k = 1;
  // k is at least 1 here, so the cast cannot wrap. With "ABC", k = 4 gives "", while k = 3 and n =
  // 9 give "C" because substr clips the count.
  if (n <= 0 || static_cast<size_t>(k) > s.size()) return "";
  return std::string(s.substr(static_cast<size_t>(k - 1), static_cast<size_t>(n)));
}

long PositionOf(std::string_view s, std::string_view needle) {
  if (needle.empty()) return 0;
  size_t at = s.find(needle);
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

long Length(std::string_view s) { return static_cast<long>(s.size()); }

std::string Cut(std::string_view value, size_t maxLength) { return std::string(value.substr(0, maxLength)); }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperCaseLetter(c);
  return out;
}

std::string TextBefore(std::string_view s, std::string_view x) {
  long p = PositionOf(s, x);
  return p == 0 ? "" : std::string(s.substr(0, static_cast<size_t>(p) - 1));
}

std::string TextAfter(std::string_view s, std::string_view x) {
  long p = PositionOf(s, x);
  return p == 0 ? "" : std::string(s.substr(static_cast<size_t>(p) - 1 + x.size()));
}

bool ReadDigits(std::string_view s, uint64_t limit, uint64_t& value) {
  if (s.empty()) return false;
  uint64_t result = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so nothing wraps even at the largest limit. With limit 255 and
    // result 25, digit 5 passes as (255 - 5) / 10 = 25, and digit 6 fails as 249 / 10 = 24.
    if (digit > limit || result > (limit - digit) / 10) return false;  // result * 10 + digit > limit
    result = result * 10 + digit;
  }
  // Reached on success alone: a failed read leaves the caller's value untouched.
  value = result;
  return true;
}

bool Contains(std::string_view s, std::string_view needle) {
  if (needle.empty()) return true;
  // The first byte is searched with memchr, the few others compared in place: the needles
  // are short words, and a call per candidate would cost more than the comparison.
  const char* at = s.data();
  const char* last = s.data() + s.size();
  while (static_cast<size_t>(last - at) >= needle.size()) {
    // The count covers just the starts where the whole needle still fits, so the comparison below
    // stays inside s: 5 bytes left and a 3-byte needle give 3 starts.
    at = static_cast<const char*>(std::memchr(at, needle[0], static_cast<size_t>(last - at) - needle.size() + 1));
    if (at == nullptr) return false;
    size_t i = 1;
    while (i < needle.size() && at[i] == needle[i]) ++i;
    if (i == needle.size()) return true;
    ++at;
  }
  return false;
}

bool CutAtEndOfFileMark(std::string& line) {
  long mark = PositionOf(line, kEndOfFileMark);
  if (mark == 0) return false;
  line = TextFrom(line, 1, mark - 1);
  return true;
}

std::string UpperText(const std::string& s) { return UpperCase(Cut(s, kUpperMax)); }

std::string PadNumber(uint16_t value, int width) {
  std::string text = Cut(std::to_string(value), kPadMax);
  while (static_cast<int>(text.size()) < width && text.size() < kPadMax) text.insert(text.begin(), '0');
  return text;
}

std::vector<std::string> TextLinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // An LF at the very end leaves nothing to read, so "A\n" gives one line and "A\n\n" gives two.
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  return lines;
}

}  // namespace base
