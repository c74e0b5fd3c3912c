/*
 * Answers a lone "--help" or "--version" from the program's card and ends the process; any other
 * command line returns to Startup, which then sets up the drives.
 */
#include "platform/dos/program_card.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/console.h"

// The project's version, from CMake's project version.
#ifndef BRAVLIN_VERSION
#error "BRAVLIN_VERSION is set by the build"
#endif

namespace dos {

namespace {

void ShowVersion(const ProgramCard& card) {
  // The first line in the GNU form "program (package) version"; then what the program is.
  WriteOutLine(std::string(card.name) + " (BRAVLIN companion programs) " BRAVLIN_VERSION);
  WriteOutLine(card.title);
}

}  // namespace

void ShowHelp(const ProgramCard& card, void (*writeLine)(std::string_view)) {
  if (writeLine == nullptr) writeLine = WriteOutLine;
  std::string name = card.name;
  std::string lead = "Usage: ";
  for (const char* words : card.commandLines) {
    // An empty command line means the bare name: "" gives "Usage: kambu" with no blank after it.
    writeLine(lead + name + (*words != '\0' ? " " : "") + words);
    // Seven blanks, the width of "Usage: ", keep the names in one column.
    lead = "       ";
  }
  // Without command lines in the card, lead is still "Usage: " here.
  writeLine(lead + name + " --help | --version");
  writeLine(card.title);
  writeLine("");
  for (const char* line : card.notes) writeLine(line);
  writeLine("");
  writeLine("  --help     shows this help, --version the version; both read and write nothing");
  writeLine("Manual page: " + name + "(1), \"man " + name + "\"");
}

void AnswerHelpOrVersion(int argc, char** argv, const ProgramCard& card) {
  // argc counts the program name too: "kambu --help X" gives 3 and stays an ordinary command line.
  if (argc != 2) return;
  std::string_view argument = argv[1];
  if (argument == "--help") {
    ShowHelp(card);
  } else if (argument == "--version") {
    ShowVersion(card);
  } else {
    return;
  }
  std::exit(0);
}

}  // namespace dos
