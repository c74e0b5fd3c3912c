// DOS: the host's side of a remote user's DOS dialogue, on a link to the user (a terminal, a
// pipe or socket on the standard handles, or a connection of bravlin serve).
#pragma once

#include <optional>
#include <string>

#include "platform/host/user_link.h"

namespace host {

struct SessionLog;

// Opens a BRVDOS dialogue for the call (BRVDOS CALL 0), then runs BRVDOS CALL 1 WORDS... for
// every line typed, showing what BRVDOS writes as it comes and following its exit codes: 0
// ends the dialogue, 1 and 4 read the next line, 3 shows the host command (never carried out)
// and reads the next line; any other code is shown as an error and ends. A dropped line
// brings the prompt back. The link's end, its idle time, the dialogue's length and a stop end
// the dialogue as EXIT does (the last three with a line that says so). Each line and its exit
// code go to the log when one is given. Returns bravlin's exit code.
int HoldDosDialogue(const std::string& call, UserLink& link, SessionLog* log);

// The dialogue of bravlin DOS CALL on the standard handles, in the charset given; without one,
// a terminal's own characters (UTF-8 under a UTF-8 locale) when either handle is a terminal,
// otherwise code page 437. Input that is no terminal (a pipe or socket) ends and edits its
// lines as a link does, and the dialogue gets a C:\BRAVLIN of its own.
int RunDosDialogue(const std::string& call, std::optional<dos::Charset> charset);

// A station's dialogues keep apart: with own, in a C:\BRAVLIN of this process's own (its own
// state file); otherwise, or where that cannot be, by taking the station's turn, waiting for
// no one. False (with the line said to the user) when another dialogue holds the turn.
bool KeepDialogueApart(UserLink& link, bool own);

}  // namespace host
