// What a program tells a person who asks it on the host's command line: "--help" and
// "--version", the one argument every program answers before it looks at any drive.
#pragma once

#include <span>
#include <string_view>

namespace dos {

struct ProgramCard {
  const char* name;   // the host command, also the name of its manual page: "kambu"
  const char* title;  // the program, its own release where it has one: "KAMBU 2.7, the 7plus manager"
  std::span<const char* const> commandLines;  // the DOS command lines, after the name
  std::span<const char* const> notes;         // what they do, shown after the title
};

// The help: the command lines, the title, the notes and the manual page, one line at a time
// through writeLine (standard output unless named).
void ShowHelp(const ProgramCard& card, void (*writeLine)(std::string_view) = nullptr);

// A single argument "--help" or "--version" is answered on standard output and ends the
// program with exit code 0, before anything is read or written; any other command line
// returns.
void AnswerHelpOrVersion(int argc, char** argv, const ProgramCard& card);

}  // namespace dos
