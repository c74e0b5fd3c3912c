#include "copylist/mail_file.h"

#include "common/blockline.h"
#include "common/import_file.h"
#include "common/routines.h"
#include "base/text.h"
#include "platform/dos/error.h"

namespace {

bool IsCcLine(const std::string& line) { return UpperCase(TextFrom(line, 1, 3)) == ".CC"; }

}  // namespace

// The mail is read as a DOS text file, up to its end-of-file mark: a mark taken into a copy
// would end the host's reading of the import file there.
void ReadMailFile(CopyRun& run) {
  dos::Check(OpenBlockFile(run.mailFileName));
  bool ended = ReadBlockTextLine(run.headerLine);
  run.fitsImportFile = FitsImportMessage(run.headerLine);
  while (ended) {
    std::string line;
    ended = ReadBlockTextLine(line);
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
