#pragma once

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

// Builds the set from the parts found, given in any order, some possibly missing; lines of
// absent parts stay missing. The set takes its shape from the first part with a sound
// header; every part must belong to that set (otherSet otherwise). When no part is
// usable, the result is the problem of the first one. problems[i] tells what was wrong
// with texts[i].
PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set,
                        std::vector<PartProblem>& problems);

}  // namespace sevenplus
