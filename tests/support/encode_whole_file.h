// The encoder over a file held whole, for tests and measurements: 7PLUS.EXE itself makes one
// part at a time from the part's own bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sevenplus/encoder.h"

namespace sevenplus {

// All parts in the range of a file held whole; stamp is its DOS date and time.
EncodeProblem EncodeFile(std::string_view data, std::string_view fileName, std::uint32_t stamp,
                         const EncodeOptions& options, std::vector<OutputFile>& parts);

}  // namespace sevenplus
