/*
 * Passes the messages of an import file on to another station's incoming file. ForwardMessages
 * shows those without a route and gathers the others, in stored form with a route line, into one
 * text that is appended in a single call. The import file is deleted last, so a failed append
 * leaves it in place.
 */
#include "platform/host/forward.h"

#include <vector>

#include "common/routines.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/host/import_messages.h"

namespace {

std::string Two(int value) { return PadNumber(static_cast<uint16_t>(value), 2); }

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

}  // namespace

// The year keeps two digits: 2024 goes in as 24.
std::string RouteLine(const std::string& bbs, const dos::DateTime& when, int number) {
  return "R:" + Two(when.year % 100) + Two(when.month) + Two(when.day) + "/" + Two(when.hour) + Two(when.minute) +
         "Z @:" + bbs + " #:" + PadNumber(static_cast<uint16_t>(number), 4);
}

int ForwardMessages(const std::string& importPath, const std::string& incomingPath, const std::string& bbs) {
  std::vector<ImportMessage> messages;
  int readError = ReadImportMessages(importPath, messages);
  // A missing import file means nothing is waiting and counts as success.
  if (readError == dos::kFileNotFound) {
    dos::WriteOutLine("No messages to forward in " + importPath);
    return 0;
  }
  if (readError != 0) return readError;
  // One reading of the clock serves the whole call, so the messages share their time and differ by
  // number, counted from 1.
  dos::DateTime now = dos::GetDateTime();
  std::string incoming;
  int forwarded = 0;
  for (const ImportMessage& message : messages) {
    if (!IsRoutedMessage(message)) {
      ShowLocalMessage(message);
      continue;
    }
    ++forwarded;
    dos::WriteOutLine("Forwarded from " + bbs + ": " + message.header + " | " + message.title);
    incoming += StoredForm(message, RouteLine(bbs, now, forwarded));
  }
  // With local messages alone the incoming file is not touched, but the import file is still
  // deleted.
  if (!incoming.empty()) {
    if (int error = dos::AppendToFile(incomingPath, incoming)) return error;
  }
  return dos::DeleteFile(importPath);
}
