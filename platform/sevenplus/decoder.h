#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/sevenplus/markedlines.h"
#include "platform/sevenplus/setstate.h"

// Decoding part files into a set. Lines before the header and after the stop line (mail
// headers, a destination line) are passed over, and so are lines that fail their check.

namespace sevenplus {

enum class PartProblem { none, noHeader, markerMissing, headerCorrupt, otherSet };

// Reads one part into the set: fills the lines still missing, takes the full name from a
// sound name line in part 1 and the time stamp from the first sound stop line.
PartProblem ApplyPart(SetState& set, std::string_view text);

// A part taken into a decoding whose code lines are still to be read.
struct AdmittedPart {
  PartHeader header;
  std::string_view codeLines;  // the text after the header (and part 1's name line)
  std::uint32_t stamp = 0;     // of its stop line, once read
};

// A decoding that takes the parts one by one, as DecodeParts takes them, and reads the code
// lines of those admitted so far in one go, so that only those parts' texts need be held.
struct PartsDecoding {
  base::TaskRunner runner = base::RunInOrder;
  // The set is shaped without its bytes: each call of DecodeAdmitted must find in it the
  // window that WindowOfAdmitted names.
  bool inWindows = false;
  std::size_t parts = 0;                         // parts given so far
  PartProblem firstProblem = PartProblem::none;  // that of the first part
  bool shaped = false;                           // a sound header gave the set its shape
  bool otherSetMet = false;                      // no part after that is applied
  std::vector<AdmittedPart> admitted;            // their texts must live until DecodeAdmitted
  // When given, called once all the admitted parts are read into the set, by the task that
  // read the last of them, so that the bytes may be written while the calling thread still
  // runs `meanwhile` (a task: computation and dos::WriteAt only).
  std::function<void()> allRead;
};

// Checks the next part's header (the first sound one shapes the set) and takes its name
// line; returns what was wrong with it. The text must live until DecodeAdmitted.
PartProblem AdmitPart(PartsDecoding& decoding, SetState& set, std::string_view text);

// Fills the set from the code lines of the parts admitted before the call, as if they were
// read one by one in their order: parts of one number in turn, those of different numbers
// through the runner. `meanwhile` may admit the next parts (into texts of its own), but
// touch nothing else of the set: their code lines wait for the next call.
void DecodeAdmitted(PartsDecoding& decoding, SetState& set, const std::function<void()>& meanwhile = {});

// The bytes [begin, end) of the file that the parts admitted and not yet decoded fill; an
// empty range without such parts.
void WindowOfAdmitted(const PartsDecoding& decoding, const SetState& set, std::size_t& begin, std::size_t& end);

// The outcome of all the parts given, as DecodeParts returns it.
PartProblem DecodingOutcome(const PartsDecoding& decoding);

// Builds the set from the parts found, given in any order, some possibly missing; lines of
// absent parts stay missing. The set takes its shape from the first part with a sound
// header; every part must belong to that set (otherSet otherwise). When no part is
// usable, the result is the problem of the first one. problems[i] tells what was wrong
// with texts[i].
PartProblem DecodeParts(const std::vector<std::string_view>& texts, SetState& set, std::vector<PartProblem>& problems,
                        const base::TaskRunner& runner = base::RunInOrder);

}  // namespace sevenplus
