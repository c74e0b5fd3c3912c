#include "platform/host/forward.h"

#include <vector>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/shared_file.h"
#include "platform/host/import_messages.h"

namespace host {

namespace {

std::string Two(int value) { return base::PadNumber(static_cast<uint16_t>(value), 2); }

void ShowLocalMessage(const ImportMessage& message) {
  dos::WriteOutLine("Mail for this station: " + message.header);
  dos::WriteOutLine("  " + message.title);
  for (const std::string& line : message.body) dos::WriteOutLine("  " + line);
}

std::string StoredForm(const ImportMessage& message, const std::string& routeLine) {
  std::string text = message.header + "\r\n" + message.title + "\r\n" + routeLine + "\r\n";
  for (const std::string& line : message.body) text += line + "\r\n";
  return text + "/EX\r\n";
}

// Appends to the incoming file under its lock, on the disk before the import file goes.
int AppendToIncoming(const std::string& incomingPath, const std::string& text) {
  dos::SharedFile incoming;
  if (int error = dos::LockSharedFile(incomingPath, true, incoming)) return error;
  int error = dos::AppendShared(incoming, text);
  int unlockError = dos::UnlockSharedFile(incoming);
  return error != 0 ? error : unlockError;
}

}  // namespace

std::string RouteLine(const std::string& bbs, const dos::DateTime& when, int number) {
  return "R:" + Two(when.year % 100) + Two(when.month) + Two(when.day) + "/" + Two(when.hour) + Two(when.minute) +
         "Z @:" + bbs + " #:" + base::PadNumber(static_cast<uint16_t>(number), 4);
}

// The import file is read under its lock, and released while the messages are appended to the
// incoming file, so that no program ever waits for one file while it holds the other. It is
// deleted under its lock only when it holds no more than what was forwarded: messages that
// came meanwhile are forwarded in the next round, and a file made anew by others is left.
int ForwardMessages(const std::string& importPath, const std::string& incomingPath, const std::string& bbs) {
  dos::DateTime now = dos::GetDateTime();
  std::string forwardedBytes;
  int forwarded = 0;
  for (;;) {
    dos::SharedFile import;
    int error = dos::LockSharedFile(importPath, false, import);
    if (error == dos::kFileNotFound) {
      if (forwardedBytes.empty()) dos::WriteOutLine("No messages to forward in " + importPath);
      return 0;
    }
    if (error != 0) return error;
    std::string bytes;
    error = dos::ReadWholeFile(importPath, bytes);
    if (error == 0 && bytes.size() == forwardedBytes.size() && bytes == forwardedBytes) {
      return dos::DeleteSharedFile(import);
    }
    int unlockError = dos::UnlockSharedFile(import);
    if (error != 0 || unlockError != 0) return error != 0 ? error : unlockError;
    if (bytes.compare(0, forwardedBytes.size(), forwardedBytes) != 0) return 0;
    std::string incoming;
    for (const ImportMessage& message : ImportMessagesOfText(std::string_view(bytes).substr(forwardedBytes.size()))) {
      if (!IsRoutedMessage(message)) {
        ShowLocalMessage(message);
        continue;
      }
      ++forwarded;
      dos::WriteOutLine("Forwarded from " + bbs + ": " + message.header + " | " + message.title);
      incoming += StoredForm(message, RouteLine(bbs, now, forwarded));
    }
    if (!incoming.empty()) {
      if (int appendError = AppendToIncoming(incomingPath, incoming)) return appendError;
    }
    forwardedBytes = std::move(bytes);
  }
}

}  // namespace host
