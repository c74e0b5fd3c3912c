#include "platform/host/user_link.h"

#include <algorithm>

namespace host {

namespace {

int64_t Earlier(int64_t a, int64_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}

// Sends echo and telnet answers that typing produced.
void SendAnswers(UserLink& link) {
  if (link.typing.toSend.empty()) return;
  std::string answers;
  answers.swap(link.typing.toSend);
  dos::WriteAll(link.output, answers, TimeLeft(link), dos::OnStop::kWake);
}

}  // namespace

void OpenTelnetLink(UserLink& link) {
  link.typing.telnet = true;
  link.typing.toSend += TelnetOpening();
  SendAnswers(link);
}

int64_t TimeLeft(const UserLink& link) {
  if (link.endsAt < 0) return dos::kNoBound;
  int64_t left = link.endsAt - dos::NowMilliseconds();
  return left < 0 ? 0 : left;
}

Heard NextLine(UserLink& link, std::string& line) {
  line.clear();
  int64_t idleEndsAt = link.idleMs < 0 ? dos::kNoBound : dos::NowMilliseconds() + link.idleMs;
  while (link.waiting.empty()) {
    if (link.ended) return Heard::kEnded;
    int64_t idleLeft = idleEndsAt < 0 ? dos::kNoBound : std::max<int64_t>(0, idleEndsAt - dos::NowMilliseconds());
    std::string bytes;
    dos::Waited waited = dos::ReadSome(link.input, bytes, Earlier(idleLeft, TimeLeft(link)), dos::OnStop::kWake);
    if (waited == dos::Waited::kStopped) return Heard::kStopped;
    if (waited == dos::Waited::kEnded) {
      link.ended = true;
      return Heard::kEnded;
    }
    if (waited == dos::Waited::kTimedOut) return TimeLeft(link) == 0 ? Heard::kSessionOver : Heard::kIdle;
    if (link.idleMs >= 0) idleEndsAt = dos::NowMilliseconds() + link.idleMs;  // typing is no idling
    link.typing.charset = link.charset;
    TakeTyped(link.typing, bytes, link.waiting);
    SendAnswers(link);
  }
  TypedLine typed = link.waiting.front();
  link.waiting.pop_front();
  if (typed.dropped) return Heard::kDropped;
  line = dos::ToCp437(typed.text, link.charset);
  return Heard::kLine;
}

dos::Waited Show(UserLink& link, std::string_view text, dos::OnStop onStop) {
  std::string shown = dos::FromCp437(text, link.charset);
  if (link.typing.telnet) shown = TelnetData(shown);
  return dos::WriteAll(link.output, shown, TimeLeft(link), onStop);
}

}  // namespace host
