#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sevenplus/encoder.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/setstate.h"

// Correction files (NAME.COR, then NAME.C01, NAME.C02 ... when it grows too long): the
// lines an error report asks for, encoded again from the original.

namespace sevenplus {

enum class CorrectionProblem { none, emptyOriginal, sizeDiffers };

// original is the sent file, stamp its DOS date and time now.
CorrectionProblem BuildCorrection(const ErrorReport& report, std::string_view original, std::uint32_t stamp,
                                  std::vector<OutputFile>& files);

enum class ApplyProblem { none, noCorrectionLine, crcMismatch, crcMissing, otherOriginal, stampsDiffer };

// Puts the lines of a correction file that are still missing into the set. force applies
// a file without CRC line and one whose time stamp differs from the set's.
ApplyProblem ApplyCorrection(SetState& set, std::string_view text, bool force);

}  // namespace sevenplus
