// DOS: the host's side of a remote user's DOS dialogue, for a person at a terminal.
#pragma once

#include <string>

// Opens a BRVDOS dialogue for the call (BRVDOS CALL 0), then runs BRVDOS CALL 1 WORDS... for
// every line typed, showing what BRVDOS writes and following its exit codes: 0 ends the
// dialogue, 1 and 4 read the next line, 3 shows the host command (never carried out) and
// reads the next line; any other code is shown as an error and ends. The end of the input
// ends the dialogue as EXIT does. Returns bravlin's exit code.
int RunDosDialogue(const std::string& call);
