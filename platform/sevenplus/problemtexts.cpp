/*
 * Maps a PartProblem to its message and exit code, both read from one table row so that the two
 * stay paired.
 */
#include "platform/sevenplus/problemtexts.h"

#include "platform/sevenplus/exitcodes.h"

namespace sevenplus {

namespace {

struct PartProblemEntry {
  PartProblem problem;
  const char* text;
  int exitCode;
};

// The texts have no subject, so the name of the part has to go in front.
const PartProblemEntry kPartProblems[] = {
    {PartProblem::none, "", kExitOk},
    {PartProblem::noHeader, "holds no 7plus header line", kExitNoHeader},
    {PartProblem::markerMissing, "has lost the 8th bit of its bytes on the way", kExitBitStripped},
    {PartProblem::headerCorrupt, "has a damaged header line", kExitBadFile},
    {PartProblem::otherSet, "belongs to another set", kExitBadFile},
};

const PartProblemEntry& EntryOf(PartProblem problem) {
  for (const PartProblemEntry& entry : kPartProblems) {
    if (entry.problem == problem) return entry;
  }
  // A value without a row gets the first one, so the row for none has to stay first.
  return kPartProblems[0];
}

}  // namespace

std::string PartProblemText(PartProblem problem) { return EntryOf(problem).text; }

int ExitCodeOfPartProblem(PartProblem problem) { return EntryOf(problem).exitCode; }

}  // namespace sevenplus
