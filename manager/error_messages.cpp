/*
 * Builds the replies that turn a request down and queues them for the host. Each reply grows in
 * one string, from the header and title through the banner and body to the closing /EX, and
 * reaches the import file in a single append at the end. The sender of the request is the
 * addressee throughout, so run.sender must be set before any of these calls.
 */
#include "manager/error_messages.h"

#include <cstdio>
#include <string>

#include "manager/banner.h"
#include "manager/message.h"
#include "platform/dos/console.h"
#include "platform/dos/datetime.h"
#include "platform/dos/error.h"
#include "platform/dos/search.h"

namespace manager {

namespace {

// The header of an answer to the SysOp's request.
std::string ErrorHeader(const RunState& run, const ManagerConfig& config) {
  // The release decides whose name stands after the "<": the fixed KAMBU or the station's own
  // call.
  return "SP " + run.sender + " < " + (run.release->errorsFromKambu ? std::string("KAMBU") : config.call);
}

// "FOO.ZIP           812   5-03-1995    9:07": name, size, date and time of one file.
std::string ListingLine(const dos::SearchRec& file) {
  dos::DateTime stamp = dos::UnpackDateTime(file.time);
  char sizeDateTime[64];
  // Fixed widths keep the columns aligned from line to line; minutes are zero-padded, so seven
  // minutes past nine reads 9:07.
  std::snprintf(sizeDateTime, sizeof sizeDateTime, "%10llu  %2d-%02d-%4d   %2d:%02d",
                static_cast<unsigned long long>(file.size), stamp.day, stamp.month, stamp.year, stamp.hour,
                stamp.minute);
  std::string name = file.name;
  // Pads to 12, the length of a full 8.3 name: FOO.ZIP has 7 characters and gets 5 blanks. The
  // size test matters because the subtraction is unsigned and would wrap for a longer name.
  if (name.size() < 12) name.append(12 - name.size(), ' ');
  return name + sizeDateTime;
}

}  // namespace

void WriteRefusal(const RunState& run) {
  // The sender comes from the request's header: a control character in it would end or cut
  // the refusal's header line in the host import file.
  if (common::HoldsControlCharacter(run.sender)) {
    dos::WriteOutLine("***** Sender text would end or cut the message, no refusal sent !");
    return;
  }
  // The refusal names KAMBU as its origin whatever the release, so it does not go through
  // ErrorHeader.
  std::string message = MessageStart("SP " + run.sender + " < KAMBU", "KAMBU error...");
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "This server can only be used by the SysOp !");
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

void WriteNameError(const RunState& run, const ManagerConfig& config, const std::string& name) {
  std::string message = MessageStart(ErrorHeader(run, config), "KAMBU error !");
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "Error in the name...");
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "File " + name + " not exist !");
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "");
  dos::SearchRec file;
  // The pattern is joined directly to workDir, which therefore has to end in its separator. When
  // nothing is found the loop body never runs, and the reply still goes out with an empty listing.
  for (int found = dos::FindFirst(config.workDir + "*.*", dos::kArchive, file); found == dos::kOk;
       found = dos::FindNext(file)) {
    common::AddMessageLine(message, ListingLine(file));
  }
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

void WriteSyntaxError(const RunState& run, const ManagerConfig& config) {
  std::string message = MessageStart(ErrorHeader(run, config), "KAMBU error...");
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "Syntax error...");
  common::AddMessageLine(message, "");
  for (const char* line : run.release->syntaxHelp) common::AddMessageLine(message, line);
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

}  // namespace manager
