#include "platform/host/session_log.h"

#include <cstdio>

#include "base/text.h"
#include "platform/dos/datetime.h"

namespace host {

namespace {

// A typed line is cut here in the log (BRVDOS reads 128 characters of it).
constexpr long kLoggedLine = 200;

std::string Two(int value) { return base::PadNumber(static_cast<uint16_t>(value), 2); }

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '"') {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void NoteEvent(const SessionLog& log, std::string_view event) {
  dos::DateTime now = dos::GetDateTime();
  std::string line = base::PadNumber(static_cast<uint16_t>(now.year), 4) + "-" + Two(now.month) + "-" + Two(now.day) +
                     " " + Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second) + " " + Escaped(log.call) +
                     " " + log.peer + " " + std::string(event) + "\n";
  dos::WriteAll(log.handle, line, dos::kNoBound, dos::OnStop::kGoOn);
}

void NoteLine(const SessionLog& log, const std::string& line, int exitCode) {
  NoteEvent(log, "line \"" + Escaped(base::TextFrom(line, 1, kLoggedLine)) + "\" exit " + std::to_string(exitCode));
}

void NoteEnd(const SessionLog& log, std::string_view why) { NoteEvent(log, "disconnect (" + std::string(why) + ")"); }

const char* HeardText(Heard heard) {
  switch (heard) {
    case Heard::kIdle: return "idle time";
    case Heard::kSessionOver: return "session time";
    case Heard::kStopped: return "server stopped";
    default: return "link ended";
  }
}

}  // namespace host
