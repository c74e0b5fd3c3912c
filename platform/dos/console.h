// The console: standard output, standard error and standard input as the programs' byte texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/charset.h"  // Cp437ToUtf8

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

// The characters a terminal shows: UTF-8 under a UTF-8 locale, otherwise code page 437.
Charset TerminalCharset();

// Clears the screen of standard error (ANSI) when it is a terminal; a file or pipe gets nothing.
void ClearErrorScreen();

}  // namespace dos
