// What a remote user types, taken apart into lines as a terminal link sends them: CR, LF,
// CR LF and telnet's CR NUL each end a line; backspace and DEL take back the last character;
// Ctrl-C (or telnet's Interrupt Process) drops the line. On a telnet link its commands are
// answered or passed over and never reach a line; the server echoes when the client asks it to.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/dos/charset.h"

namespace host {

// A line is cut here; what is typed beyond it is dropped (BRVDOS reads 128 characters).
constexpr size_t kLongestTypedLine = 1024;

// A line the user ended, or one dropped with Ctrl-C.
struct TypedLine {
  std::string text;
  bool dropped = false;
};
using TypedLines = std::deque<TypedLine>;

struct LineInput {
  dos::Charset charset = dos::Charset::kCp437;  // of the bytes typed (for taking back a character)
  bool telnet = false;                          // a telnet link: IAC commands are read
  bool echoing = false;                         // the client asked for the server's echo
  std::string line;                             // typed so far, not yet ended
  bool afterCr = false;          // the last line ended with CR: an LF or NUL right after it belongs to it
  int telnetState = 0;           // where in a telnet command the next byte falls
  unsigned char telnetVerb = 0;  // WILL, WONT, DO or DONT, while its option is awaited
  std::string toSend;            // echo and telnet answers, to go to the user
};

// The telnet options the server offers when the link opens: it echoes, and sends characters
// as they come (no go-ahead).
std::string TelnetOpening();

// Takes the bytes that arrived; ended lines and drops go to typed, echo and answers to
// input.toSend.
void TakeTyped(LineInput& input, std::string_view bytes, TypedLines& typed);

// An output text as it goes over a telnet link: the byte 255 doubled.
std::string TelnetData(std::string_view text);

}  // namespace host
