// The credit text and the banner line that ends every manager message and screen heading.
#pragma once

#include <string>

#include "manager/run_state.h"

namespace manager {

// The credit text as the program stores it (scrambled).
std::string StoredCredit();

// Turns the stored credit text into its readable form, in place.
void UnscrambleCredit(std::string& credit);

// The release's credit in its readable form: its plain credit, or the stored one unscrambled.
std::string ReadableCredit(const Release& release);

// The release's banner, the credit and the banner's end: "7Plus manager for BRAVLIN v2.7 by "
// + credit.
std::string BannerLine(const RunState& run);

}  // namespace manager
