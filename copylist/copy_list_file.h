// Copy-list files NAME.CC: one recipient item per line, "#" in the first column for comments.
#pragma once

#include <string>

// Appends the items of the copy-list file to recipientText (an item holding a NUL or a CR adds
// nothing); false when the file cannot be opened. Reading or closing it stops the program
// when it fails.
bool AddCopyListItems(const std::string& fileName, std::string& recipientText);
