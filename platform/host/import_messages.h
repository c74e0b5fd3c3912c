// The messages of a host import file, as the host reads them before it stores them.
#pragma once

#include <string>
#include <vector>

struct ImportMessage {
  std::string header;  // "SP CALL @ BBS < FROM"
  std::string title;
  std::vector<std::string> body;  // up to, not including, "/EX"
};

// Splits the lines of an import file into messages: a "#" line, empty lines and an
// end-of-file mark between messages are passed over; a message that the file ends inside
// is kept as far as it goes.
std::vector<ImportMessage> SplitImportMessages(const std::vector<std::string>& lines);

// Reads an import file into its messages; returns a DOS error.
int ReadImportMessages(const std::string& dosPath, std::vector<ImportMessage>& messages);

// A message whose header names a route ("@" before "<") leaves the station; any other
// one is for the station itself.
bool IsRoutedMessage(const ImportMessage& message);
