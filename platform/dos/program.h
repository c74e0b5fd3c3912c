// A program's start and end on the layer: drives, current directory, command tail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program_card.h"

namespace dos {

// Sets up the layer for a program: drive mappings, current drive and directory (a host
// directory outside every drive ends the program with DOS error 15), the directories a parent
// handed over, and the command tail; a write beyond a file-size limit fails with disk full
// (39) instead of ending the program. Every program calls it first.
void Startup(int argc, char** argv);
// The same for a program people start: a single "--help" or "--version" is answered from its
// card first, and the program ends.
void Startup(int argc, char** argv, const ProgramCard& card);

// The host arguments joined with single blanks.
const std::string& CommandTail();
// The command tail split at runs of blanks: ParamStr(1) .. ParamStr(ParamCount()); "" beyond.
int ParamCount();
std::string ParamStr(int index);

// Ends the program with an exit code (the current directory goes back to a parent on the layer).
[[noreturn]] void Halt(int exitCode);

// Splits a text at runs of blanks; never yields an empty word.
void SplitAtBlanks(const std::string& text, std::vector<std::string>& words);

}  // namespace dos
