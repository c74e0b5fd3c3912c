#include "platform/host/import_messages.h"

#include "base/text.h"

namespace host {

namespace {

bool BetweenMessages(const std::string& line) { return line.empty() || line == "#" || line == "\x1A"; }

}  // namespace

std::vector<ImportMessage> SplitImportMessages(const std::vector<std::string>& lines) {
  std::vector<ImportMessage> messages;
  size_t i = 0;
  while (i < lines.size()) {
    if (BetweenMessages(lines[i])) {
      ++i;
      continue;
    }
    ImportMessage message;
    message.header = lines[i++];
    if (i < lines.size()) message.title = lines[i++];
    while (i < lines.size() && !base::StartsWith(lines[i], "/EX")) message.body.push_back(lines[i++]);
    if (i < lines.size()) ++i;  // the "/EX" line
    messages.push_back(std::move(message));
  }
  return messages;
}

std::vector<ImportMessage> ImportMessagesOfText(std::string_view text) {
  return SplitImportMessages(base::TextLinesOf(text));
}

bool IsRoutedMessage(const ImportMessage& message) {
  std::string address = base::Contains(message.header, "<") ? base::TextBefore(message.header, "<") : message.header;
  return base::Contains(address, "@");
}

}  // namespace host
