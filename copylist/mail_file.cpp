#include "copylist/mail_file.h"

#include "base/text.h"
#include "base/words.h"
#include "common/blockline.h"
#include "common/import_file.h"
#include "platform/dos/error.h"

namespace copylist {

namespace {

bool IsCcLine(const std::string& line) { return base::UpperCase(base::TextFrom(line, 1, 3)) == ".CC"; }

}  // namespace

// The mail is read as a DOS text file, up to its end-of-file mark: a mark taken into a copy
// would end the host's reading of the import file there.
void ReadMailFile(CopyRun& run) {
  common::BlockReader mail;
  dos::Check(common::OpenBlockFile(mail, run.mailFileName));
  bool ended = common::ReadBlockTextLine(mail, run.headerLine);
  run.fitsImportFile = common::FitsImportMessage(run.headerLine);
  while (ended) {
    std::string line;
    ended = common::ReadBlockTextLine(mail, line);
    // The mail ends where the host's message form ends a message.
    if (base::StartsWith(line, "/EX")) break;
    run.fitsImportFile = run.fitsImportFile && common::FitsImportMessage(line);
    if (IsCcLine(line)) {
      base::NextWord(line);  // the keyword
      run.ccList = base::Cut(line, base::kMaxText);
    } else if (ended) {
      AddLine(run.lineStore, line);
    }
  }
  common::CloseBlockFile(mail);
}

}  // namespace copylist
