// BRVCC's mail file and copy-list files, as any user of the BBS writes them: the mail is the
// first file of the input, LIST.CC, GROUP.CC and SUB.CC follow after "--8<--" lines. The run
// goes as the program's main runs it, in-process on a temporary drive in C:\BRAVLIN.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "copylist/run_copy_list.h"
#include "fuzz/support/check.h"
#include "fuzz/support/drive.h"

namespace {

const char* const kEarlierCopy = "SP Q1A < Q1B\r\nEarlier\r\nA copy of an earlier run.\r\nCC:\r\n     Q1A\r\n/EX\r\n";
const char* const kListNames[] = {"BRAVLIN/LIST.CC", "BRAVLIN/GROUP.CC", "BRAVLIN/SUB.CC"};

// What follows the last " < " of a header line; "" without one (a mail whose header names no
// sender is copied without one).
std::string Sender(const std::string& header) {
  size_t at = header.rfind(" < ");
  return at == std::string::npos ? "" : header.substr(at + 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpDrive();
  fuzz::ResetDrive();
  std::vector<std::string_view> files = fuzz::SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::WriteHostFile("BRAVLIN/MAIL.TXT", std::string(files[0]));
  for (size_t i = 1; i < files.size() && i <= std::size(kListNames); ++i) {
    fuzz::WriteHostFile(kListNames[i - 1], std::string(files[i]));
  }
  fuzz::WriteHostFile("BRAVLIN/BRVCC.IN", kEarlierCopy);
  fuzz::StartProgram("BRAVLIN", {"MAIL.TXT"});
  copylist::RunCopyList();

  std::string importFile = fuzz::ReadHostFile("BRAVLIN/BRVCC.IN");
  fuzz::Expect(importFile.compare(0, std::string(kEarlierCopy).size(), kEarlierCopy) == 0,
               "the earlier copy of BRVCC.IN is lost or changed", importFile);
  fuzz::CheckWholeMessages(importFile, "BRVCC.IN", fuzz::MessageStart::headerLine);
  // Every copy of this run is from the mail's one sender: no line of the mail starts another.
  std::vector<std::string> headers = fuzz::MessageHeaders(importFile, fuzz::MessageStart::headerLine);
  for (size_t i = 1; i < headers.size(); ++i) {
    fuzz::Expect(Sender(headers[i]) == Sender(headers[1]), "copies of one mail from different senders", headers[i]);
  }
  fuzz::Expect(fuzz::ReadHostFile("BRAVLIN/MAIL.TXT") == files[0], "the mail file changed");
  fuzz::CheckDrive();
  return 0;
}
