// The host import file BRVCC.IN: import messages appended for the host to read later.
#pragma once

#include <string>
#include <string_view>

// Adds text at the end of the import file, creating the file when it does not exist. An
// end-of-file mark (Ctrl-Z) within the file's last 128 bytes cuts the file at the first such
// byte, so that the new text does not stand behind the mark. Any failure stops the program.
void AppendToImportFile(const std::string& dosPath, std::string_view text);
