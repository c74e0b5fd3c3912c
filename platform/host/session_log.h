// The server's log: one line per connect, typed line and disconnect, with the time, the
// caller's call and address; the lines of all sessions go to one handle, each in one write.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/user_link.h"

namespace host {

struct SessionLog {
  int handle = -1;         // standard error, or the --log file opened for appending
  std::string call = "-";  // not known before the caller gave it
  std::string peer;
};

// "2026-01-02 10:00:00 Q1ABC-12 127.0.0.1:40312 " + event, CR LF ended; a control character
// or a quote of outside text shows as \xNN, so that a log line is always one line.
void NoteEvent(const SessionLog& log, std::string_view event);
void NoteLine(const SessionLog& log, const std::string& line, int exitCode);
void NoteEnd(const SessionLog& log, std::string_view why);

// What ended a dialogue, for the log.
const char* HeardText(Heard heard);

}  // namespace host
