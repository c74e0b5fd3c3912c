// The console: standard output, standard error and standard input as the programs' byte texts.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// Bytes go out as they are, except that a terminal under a UTF-8 locale is shown the code
// page 437 characters of bytes 0x80 to 0xFF.
void WriteOut(std::string_view text);
void WriteOutLine(std::string_view text);  // text + CR LF
void WriteErr(std::string_view text);
void WriteErrLine(std::string_view text);  // text + CR LF

// One line of standard input without its CR LF; false at the end of the input.
bool ReadInputLine(std::string& line);

// Standard output that is no terminal is sent in large writes: this sends what is gathered
// (reading input, writing to standard error, starting a child and the program's end do so).
void FlushConsole();

bool StandardErrorIsTerminal();

// Clears the screen of standard error (ANSI) when it is a terminal; a file or pipe gets nothing.
void ClearErrorScreen();

// The UTF-8 form of one code page 437 text (used by the console writers).
std::string Cp437ToUtf8(std::string_view text);

}  // namespace dos
