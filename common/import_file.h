// Host import files ("\BRAVLIN.IN", BRVCC.IN): import messages appended for the host to read
// later. A message is built whole in memory and appended with one write under the file's lock
// (dos::SharedFile), so neither a failure nor a kill nor another writer leaves half a message.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/shared_file.h"

namespace common {

// Whether a line of outside text (received files and messages, mails, copy lists) can stand in
// an import message as it is: the host ends a message at a line starting with "/EX" in any
// case, and a
// NUL, a CR or a Ctrl-Z inside a line would end or cut its reading of the file (a Ctrl-Z also
// the next append, by the end-of-file mark rule).
bool FitsImportMessage(std::string_view line);

// Whether a field of outside text for a header or title line (a sender, a BBS text, a name)
// holds a control character (00h to 1Fh, 7Fh).
bool HoldsControlCharacter(std::string_view text);

// Adds one line and its CR LF to a message being built.
void AddMessageLine(std::string& message, std::string_view line);

// Adds text at the end of the import file, creating the file when it does not exist. An
// end-of-file mark (Ctrl-Z) within the file's last 128 bytes cuts the file at the first such
// byte, so that the new text does not stand behind the mark. Any failure stops the program;
// a write that fails leaves nothing of the text in the file. The file is locked for the one
// append, which is on the disk when this returns.
void AppendToImportFile(std::string_view dosPath, std::string_view text);

// An import file held locked for a run of appends that belong together (the messages of a
// send, BRVCC's copies): a kill before the commit leaves none of them, once the next holder
// takes the file; a run-time error commits what was appended.
struct ImportFileHold {
  dos::SharedFile shared;
  bool held = false;
};
// Takes the lock (a hold that is taken stays as it is).
void HoldImportFile(std::string_view dosPath, ImportFileHold& hold);
// AppendToImportFile's append, within the hold.
void AppendToHeldImportFile(ImportFileHold& hold, std::string_view text);
// Makes the appends so far permanent: the point after which the program may delete what
// they came from.
void CommitImportFile(ImportFileHold& hold);
// Commits and releases the lock (nothing when the file is not held).
void ReleaseImportFile(ImportFileHold& hold);

}  // namespace common
