// BRVCC, the copy-list manager: queues a copy of one mail to every recipient of its .CC line.
#include <string>
#include <vector>

#include "common/routines.h"
#include "copylist/cc_word.h"
#include "copylist/command_line.h"
#include "copylist/copy_run.h"
#include "copylist/copy_writer.h"
#include "copylist/header.h"
#include "copylist/mail_file.h"
#include "copylist/recipient_text.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  CopyRun run;
  ReadCommandLine(run);
  ReadMailFile(run);
  if (!ParseHeader(run.headerLine, run.sender) || run.ccList.empty() || !run.fitsImportFile) {
    dos::Halt(kExitNothingToCopy);
  }

  // The copies of one word are written before the next word is expanded.
  std::string ccList = run.ccList;
  for (std::string word = NextWord(ccList); !word.empty(); word = NextWord(ccList)) {
    std::string recipientText = ExpandCcWord(word);
    std::vector<std::string> trailer = CcTrailer(recipientText);
    for (const std::string& destination : Destinations(recipientText)) {
      WriteCopy(destination, run.sender, trailer, run.lineStore);
    }
  }
  FreeLineStore(run.lineStore);
  dos::Halt(0);
}
