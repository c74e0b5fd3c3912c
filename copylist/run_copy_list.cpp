/*
 * Carries one CopyRun from the command line through the mail file into the import file. The
 * command line is read first, and a mail with nothing to copy leaves before the copy loop.
 */
#include "copylist/run_copy_list.h"

#include <string>
#include <vector>

#include "base/words.h"
#include "copylist/cc_word.h"
#include "copylist/command_line.h"
#include "copylist/copy_run.h"
#include "copylist/copy_writer.h"
#include "copylist/header.h"
#include "copylist/mail_file.h"
#include "copylist/recipient_text.h"

namespace copylist {

int RunCopyList() {
  CopyRun run;
  ReadCommandLine(run);
  ReadMailFile(run);
  if (!ParseHeader(run.headerLine, run.sender) || run.ccList.empty() || !run.fitsImportFile) {
    return kExitNothingToCopy;
  }

  // The copies of one word are written before the next word is expanded.
  std::string ccList = run.ccList;
  // NextWord takes each word off the local ccList, so run.ccList keeps its text and the first
  // empty word ends the loop.
  for (std::string word = base::NextWord(ccList); !word.empty(); word = base::NextWord(ccList)) {
    std::string recipientText = ExpandCcWord(word);
    std::vector<std::string> trailer = CcTrailer(recipientText);
    for (const std::string& destination : Destinations(recipientText)) {
      WriteCopy(run.importFile, destination, run.sender, trailer, run.lineStore);
    }
  }
  common::ReleaseImportFile(run.importFile);
  return 0;
}

}  // namespace copylist
