// The standard output and input of an internal command: the console, a redirected file or the
// null device.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/exec.h"
#include "platform/dos/file.h"

namespace command {

// Opens what the redirection names (NUL is the null device); a DOS error when it cannot.
int OpenStreams(const dos::Redirection& redirection);
// Closes a redirected output; the first failure of a write or of the close as a DOS error.
int CloseStreams();

void Out(std::string_view text);
void OutLine(std::string_view text);  // text + CR LF

// One line of the command's standard input without its line end; false at its end.
bool InLine(std::string& line);
// The file that standard input is redirected from, to be read as a file; null otherwise.
dos::DosFile* InputFile();

// Whether the output goes into the file that a command would read (file, or the redirected
// input when file is null): once the command has written to it, the reading would never
// reach the file's end.
bool ReadsItsOwnOutput(const dos::DosFile* file);

// Opens a file that the command reads. When it cannot (no such file, another DOS error, or
// the file is the command's own output) it shows why and gives false, leaving no file open.
bool OpenToRead(const std::string& name, dos::DosFile& file);

}  // namespace command
