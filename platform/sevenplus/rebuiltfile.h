#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/setstate.h"

// The rebuilt file of a decode, written while its parts are decoded, so that the set never
// holds the whole file: each batch of parts is decoded into a window of the set's bytes that
// covers them, and the window goes into a temporary file beside the rebuilt name. A failed
// write removes the temporary file and ends the program (DOS error number).

namespace sevenplus {

struct RebuiltFile {
  dos::DosFile file;
  std::string temporary;              // "" until the first window is opened
  std::vector<std::uint8_t> written;  // per part (part 1 at 0): its bytes are in the file
  dos::DosError failed = dos::kOk;    // the write of the last window
};

// Gives the set the window of the parts admitted to the decoding: their bytes as an earlier
// window left them, zero where none did; the temporary file is there from the first window on.
void OpenWindow(RebuiltFile& rebuilt, const PartsDecoding& decoding, SetState& set);
// Writes the window into the temporary file with one write, and the disk gets to work on it:
// what the decoding's allRead does, in the task that read the last part of it.
void WriteWindowBytes(RebuiltFile& rebuilt, const SetState& set);
// The window done: it is in the file (a failed write ends the program).
void WriteWindow(RebuiltFile& rebuilt, const SetState& set);

// All of the set's bytes back in the set, as a decode that holds them has them; the
// temporary file goes.
void TakeWholeSet(RebuiltFile& rebuilt, SetState& set);
// Puts the temporary file of a whole set (every part of it written) in place under the set's
// name, with the set's date and time, when no file of that name is there; false, with nothing
// changed, when one is.
bool PlaceRebuiltFileAsNew(RebuiltFile& rebuilt, const SetState& set);
// Removes the temporary file, when there is one.
void DiscardRebuiltFile(RebuiltFile& rebuilt);

}  // namespace sevenplus
