#pragma once

#include <string>

#include "platform/dos/program_card.h"

// The command tail of 7PLUS.EXE: a name, an optional second name, and the options
// -sb SIZE, -r RANGE, -k (remove obsolete files), -f (force a correction) and -y (overwrite
// a file of the decoded name). The program never asks: without -y an existing file of the
// decoded name is left as it is, and so is the set.

namespace sevenplus {

enum class CommandKind { encode, decode, applyCorrection, buildCorrection };

struct SevenPlusRun {
  std::string name;        // the file, set or report named first
  std::string secondName;  // after an error report: the original, or its directory
  std::string sizeText;    // after -sb
  std::string rangeText;   // after -r
  bool sizeGiven = false;
  bool rangeGiven = false;
  bool removeObsolete = false;  // -k
  bool force = false;
  bool overwrite = false;
  std::string directory;  // of name, with its last separator ("" for the current one)
  std::string lastName;   // name without directory
  std::string base;       // lastName before its last dot
  std::string extension;  // after it, upper case
};

// Reads the command tail; false with a one-line reason on a fault.
bool ReadCommand(SevenPlusRun& run, std::string& problem);

void ShowUsage();

// What 7PLUS.EXE answers to --help and --version: its usage screen.
extern const dos::ProgramCard kSevenPlusCard;

// A command the program will not carry out: the one-line reason, and the exit code to end with.
int Refuse(const std::string& text, int exitCode);

// Which job the command asks for. A name without extension is a set to decode when files
// of that set are there, and otherwise a file to encode.
CommandKind KindOfCommand(const SevenPlusRun& run);

}  // namespace sevenplus
