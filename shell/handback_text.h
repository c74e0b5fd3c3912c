// What BRVDOS hands back to the host is read by a program it does not know, which may split,
// expand or open the text otherwise than DOS would: only text that every host reads alike
// leaves the shell.
#pragma once

#include <string>

namespace shell {

// One DOS file name of the dialogue's directory in its plainest form: 8.3 (a base name of 1 to
// 8 characters, then at most one dot and 1 to 3 characters), of letters, digits, "_", "-" and
// "~" alone, starting with a letter, digit or "_" (so never read as an option), and no device
// name (CON, NUL, COM1 and the like, with any extension).
bool TransferName(const std::string& name);

// Text of the printable ASCII characters only (20h to 7Eh).
bool PlainHostText(const std::string& text);

}  // namespace shell
