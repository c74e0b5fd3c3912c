// The caller of a connection says who it is: the call that its dialogue runs under.
#pragma once

#include <string>

#include "platform/host/user_link.h"

namespace host {

// A call as the host's call fields take it: 3 to 6 letters and digits with a digit among
// them, then an SSID ("-0" to "-15") or none.
bool IsCall(const std::string& text);

// Asks the caller's call, again after an answer that is none, up to three times; the call in
// upper case. kLine when it was given; otherwise why not (kEnded also after the last wrong
// answer, with a line that says so).
Heard AskCall(UserLink& link, std::string& call);

}  // namespace host
