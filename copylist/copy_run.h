// BRVCC's state of one run.
#pragma once

#include <string>

#include "common/import_file.h"
#include "copylist/line_store.h"

namespace copylist {

// Exit code for a run that has nothing to copy: no mail file name, a header of fewer than
// two words, no usable .CC line, or a mail that holds a NUL (a line that would cut the import
// messages).
constexpr int kExitNothingToCopy = 16;

struct CopyRun {
  std::string mailFileName;  // upper-cased, so at most 128 characters
  std::string headerLine;
  std::string sender;
  std::string ccList;  // what follows the keyword of the last .CC line
  LineStore lineStore;
  bool fitsImportFile = true;  // no line of the mail would end or cut an import message
  // BRVCC.IN, held from the first copy to the end of the run: a run that is killed leaves no
  // copy once the file's next holder takes it, so that running it again writes each copy once.
  common::ImportFileHold importFile;
};

}  // namespace copylist
