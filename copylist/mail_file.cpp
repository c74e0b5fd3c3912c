#include "copylist/mail_file.h"

#include "common/blockline.h"
#include "common/import_file.h"
#include "common/routines.h"
#include "common/text.h"
#include "common/text.h"
#include "platform/dos/error.h"

namespace {

// One line of the mail: true when a line feed ended it. A DOS text file ends at its end-of-file
// mark, so what stands before a Ctrl-Z is the last, unended line; a mark taken into a copy
// would end the host's reading of the import file there.
bool ReadMailLine(std::string& line) {
  bool ended = ReadBlockLine(line);
  return !CutAtEndOfFileMark(line) && ended;
}

bool IsCcLine(const std::string& line) { return UpperCase(TextFrom(line, 1, 3)) == ".CC"; }

}  // namespace

void ReadMailFile(CopyRun& run) {
  dos::Check(OpenBlockFile(run.mailFileName));
  bool ended = ReadMailLine(run.headerLine);
  run.fitsImportFile = FitsImportMessage(run.headerLine);
  while (ended) {
    std::string line;
    ended = ReadMailLine(line);
    // The mail ends where the host's message form ends a message.
    if (StartsWith(line, "/EX")) break;
    run.fitsImportFile = run.fitsImportFile && FitsImportMessage(line);
    if (IsCcLine(line)) {
      NextWord(line);  // the keyword
      run.ccList = Cut(line, kMaxText);
    } else if (ended) {
      AddLine(run.lineStore, line);
    }
  }
  CloseBlockFile();
}
