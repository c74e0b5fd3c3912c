// The link to one remote user: the lines typed (in code page 437), what the user is shown (in
// the user's character set), and the time bounds of the dialogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/link.h"
#include "platform/host/line_input.h"

namespace host {

struct UserLink {
  int input = dos::kStandardInput;
  int output = dos::kStandardOutput;
  dos::Charset charset = dos::Charset::kCp437;
  LineInput typing;
  TypedLines waiting;              // typed ahead, not yet taken
  int64_t idleMs = dos::kNoBound;  // a wait for the next line longer than this ends the dialogue
  int64_t endsAt = dos::kNoBound;  // NowMilliseconds() at which the dialogue's length is over
  bool ended = false;              // the link has ended
};

// What waiting for the next line came to.
enum class Heard { kLine, kDropped, kEnded, kIdle, kSessionOver, kStopped };

// A link on a connection that speaks telnet, opened with the server's options.
void OpenTelnetLink(UserLink& link);

// The next line typed, in code page 437; a line not ended when the link ends is never given.
Heard NextLine(UserLink& link, std::string& line);

// Shows a code page 437 text; kReady once it is sent, otherwise why it was not (the link
// ended, the dialogue's length is over, a stop).
dos::Waited Show(UserLink& link, std::string_view text, dos::OnStop onStop = dos::OnStop::kWake);

// The time left of the dialogue's length, for a wait (kNoBound without one).
int64_t TimeLeft(const UserLink& link);

// How long a closing line may take to reach a user who does not read.
constexpr int64_t kClosingLineMs = 2000;

}  // namespace host
