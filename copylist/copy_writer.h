// One copy of the mail as an import message of BRVCC.IN.
#pragma once

#include <string>
#include <vector>

#include "common/import_file.h"
#include "copylist/line_store.h"

namespace copylist {

// The import message of one copy: header line "SP destination < sender", the stored lines,
// "CC:", the trailer lines and "/EX", every line ended by CR LF.
std::string CopyMessage(const std::string& destination, const std::string& sender, const LineStore& store,
                        const std::vector<std::string>& trailer);

// "BRVCC.IN" in the current directory, with drive.
std::string ImportFilePath();

// Appends one copy to BRVCC.IN with one write, within the run's hold of the file (taken by
// the first copy). The trailer is the CcTrailer of the RecipientText the destination came
// from; it is the same for all of that text's copies.
void WriteCopy(common::ImportFileHold& importFile, const std::string& destination, const std::string& sender,
               const std::vector<std::string>& trailer, const LineStore& store);

}  // namespace copylist
