/*
 * Formats numbers, the time and the date as text, and takes words off the front of a string. Time
 * and date each read the clock once, so the parts of one result belong to the same moment.
 */
#include "common/routines.h"

#include "base/text.h"
#include "platform/dos/datetime.h"

namespace {

constexpr size_t kPadMax = 8;
constexpr size_t kTimeMax = 8;
constexpr size_t kDateMax = 64;
constexpr size_t kUpperMax = 128;
constexpr size_t kYearMax = 4;

}  // namespace

std::string PadNumber(uint16_t value, int width) {
  // A 16-bit value has at most five digits, so this cut never removes one; 7 with width 2 gives
  // "07", and 123 stays "123".
  std::string text = Cut(std::to_string(value), kPadMax);
  while (static_cast<int>(text.size()) < width && text.size() < kPadMax) text.insert(text.begin(), '0');
  return text;
}

std::string TimeText() {
  dos::DateTime now = dos::GetDateTime();
  return Cut(PadNumber(static_cast<uint16_t>(now.hour), 2) + ":" + PadNumber(static_cast<uint16_t>(now.minute), 2),
             kTimeMax);
}

std::string DateText() {
  dos::DateTime now = dos::GetDateTime();
  std::string year = Cut(std::to_string(static_cast<uint16_t>(now.year)), kYearMax);
  return Cut(PadNumber(static_cast<uint16_t>(now.day), 2) + "-" + PadNumber(static_cast<uint16_t>(now.month), 2) +
                 "-" + year,
             kDateMax);
}

std::string UpperText(const std::string& s) { return UpperCase(Cut(s, kUpperMax)); }

std::string NextWord(std::string& s) {
  if (s.empty()) return "";
  std::string t = s;
  if (t.back() == '\r') t.pop_back();
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) {
    s.clear();
    return "";
  }
  size_t start = i;
  while (i < t.size() && t[i] != ' ') ++i;
  // A word longer than kMaxText loses its excess for good, since i has already passed the whole
  // word.
  std::string word = Cut(t.substr(start, i - start), kMaxText);
  while (i < t.size() && t[i] == ' ') ++i;
  s = i == t.size() ? std::string() : t.substr(i);
  return word;
}
