// Host import files ("\BRAVLIN.IN", BRVCC.IN): import messages appended for the host to read
// later. A message is built whole in memory and appended with one write, so a failure never
// leaves half a message behind the last whole one.
#pragma once

#include <string>
#include <string_view>

// Adds one line and its CR LF to a message being built.
void AddMessageLine(std::string& message, std::string_view line);

// Adds text at the end of the import file, creating the file when it does not exist. An
// end-of-file mark (Ctrl-Z) within the file's last 128 bytes cuts the file at the first such
// byte, so that the new text does not stand behind the mark. Any failure stops the program;
// a write that fails leaves nothing of the text in the file.
void AppendToImportFile(std::string_view dosPath, std::string_view text);
