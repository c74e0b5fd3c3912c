#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/sevenplus/setstate.h"

// Decoding part files into a set. Lines before the header and after the stop line (mail
// headers, a destination line) are passed over, and so are lines that fail their check.

namespace sevenplus {

enum class PartProblem { none, noHeader, markerMissing, headerCorrupt, otherSet };

// Reads one part into the set: fills the lines still missing, takes the full name from a
// sound name line in part 1 and the time stamp from the first sound stop line.
PartProblem ApplyPart(SetState& set, std::string_view text);

// A decoding that takes the parts one by one, as DecodeParts takes them, so that only one
// part's text need be held at a time.
struct PartsDecoding {
  std::size_t parts = 0;                        // parts given so far
  PartProblem firstProblem = PartProblem::none;  // that of the first part
  bool shaped = false;                          // a sound header gave the set its shape
  bool otherSetMet = false;                     // no part after that is applied
};

// Reads the next part into the set; returns what was wrong with it.
PartProblem DecodeNextPart(PartsDecoding& decoding, SetState& set, std::string_view text);

// The outcome of all the parts given, as DecodeParts returns it.
PartProblem DecodingOutcome(const PartsDecoding& decoding);

// Builds the set from the parts found, given in any order, some possibly missing; lines of
// absent parts stay missing. The set takes its shape from the first part with a sound
// header; every part must belong to that set (otherSet otherwise). When no part is
// usable, the result is the problem of the first one. problems[i] tells what was wrong
// with texts[i].
PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set,
                        std::vector<PartProblem>& problems);

}  // namespace sevenplus
