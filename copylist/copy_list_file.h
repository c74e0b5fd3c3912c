// Copy-list files NAME.CC: one recipient item per line, "#" in the first column for comments.
#pragma once

#include <string>

namespace copylist {

// Appends the items of the copy-list file to recipientText (an item holding a NUL or a CR adds
// nothing); false when there is no such file. Any other failure to open, read or close it
// stops the program.
bool AddCopyListItems(const std::string& fileName, std::string& recipientText);

}  // namespace copylist
