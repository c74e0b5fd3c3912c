// BRVCC's state of one run.
#pragma once

#include <string>

#include "copylist/line_store.h"

// Exit code for a run that has nothing to copy: no mail file name, a header of fewer than
// two words, or no usable .CC line.
constexpr int kExitNothingToCopy = 16;

struct CopyRun {
  std::string mailFileName;  // upper-cased, so at most 128 characters
  std::string headerLine;
  std::string sender;
  std::string ccList;  // what follows the keyword of the last .CC line
  LineStore lineStore;
};
