// The messages of a host import file, as the host reads them before it stores them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ImportMessage {
  std::string header;  // "SP CALL @ BBS < FROM"
  std::string title;
  std::vector<std::string> body;  // up to, not including, "/EX"
};

// Splits the lines of an import file into messages: a "#" line, empty lines and an
// end-of-file mark between messages are passed over; a message that the file ends inside
// is kept as far as it goes.
std::vector<ImportMessage> SplitImportMessages(const std::vector<std::string>& lines);

// The messages of an import file's bytes (lines end at LF; a CR before the LF is dropped).
std::vector<ImportMessage> ImportMessagesOfText(std::string_view text);

// A message whose header names a route ("@" before "<") leaves the station; any other
// one is for the station itself.
bool IsRoutedMessage(const ImportMessage& message);

}  // namespace host
