// FORWARD: what the host does with one station's import file when it passes its messages on
// to another station.
#pragma once

#include <string>

#include "platform/dos/datetime.h"

namespace host {

// "R:yymmdd/hhmmZ @:BBS.REGION #:nnnn": the route line the host adds for the BBS that a
// message comes from.
std::string RouteLine(const std::string& bbs, const dos::DateTime& when, int number);

// Appends every routed message of the import file to the incoming message file (header line,
// title, route line, body, "/EX"), shows the messages for the station itself on the console,
// and deletes the import file, which is then imported. A missing import file holds no
// messages. Returns a DOS error.
int ForwardMessages(const std::string& importPath, const std::string& incomingPath, const std::string& bbs);

}  // namespace host
