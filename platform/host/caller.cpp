#include "platform/host/caller.h"

#include "base/text.h"

namespace host {

namespace {

constexpr size_t kShortestBase = 3;
constexpr size_t kLongestBase = 6;  // what an AX.25 address holds
constexpr int kHighestSsid = 15;
constexpr int kTries = 3;
constexpr const char* kNoCall = "No call given: goodbye.\r\n";

bool IsSsid(const std::string& text) {
  uint64_t value = 0;
  return text.size() <= 2 && !(text.size() == 2 && text[0] == '0') && base::ReadDigits(text, kHighestSsid, value);
}

// The answer without the blanks around it.
std::string WithoutBlanks(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return base::TextFrom(text, static_cast<long>(first) + 1,
                        static_cast<long>(text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

bool IsCall(const std::string& text) {
  bool hasSsid = base::Contains(text, "-");
  std::string base = hasSsid ? base::TextBefore(text, "-") : text;
  if (base.size() < kShortestBase || base.size() > kLongestBase) return false;
  bool digit = false;
  for (char c : base) {
    if (!base::IsDigit(c) && !base::IsLetter(c)) return false;
    digit = digit || base::IsDigit(c);
  }
  return digit && (!hasSsid || IsSsid(base::TextAfter(text, "-")));
}

Heard AskCall(UserLink& link, std::string& call) {
  for (int i = 0; i < kTries; ++i) {
    if (Show(link, "Your call: ") != dos::Waited::kReady) return Heard::kEnded;
    std::string answer;
    Heard heard = NextLine(link, answer);
    if (heard == Heard::kDropped) continue;
    if (heard == Heard::kEnded) return heard;
    if (heard != Heard::kLine) {
      link.endsAt = dos::NowMilliseconds() + kClosingLineMs;
      Show(link, std::string("\r\n") + kNoCall, dos::OnStop::kGoOn);
      return heard;
    }
    call = base::UpperCase(WithoutBlanks(answer));
    if (IsCall(call)) return Heard::kLine;
    Show(link, "That is no call: letters and digits (Q1ABC), an SSID if you like (Q1ABC-12).\r\n");
  }
  Show(link, kNoCall);
  return Heard::kEnded;
}

}  // namespace host
