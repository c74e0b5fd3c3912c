/*
 * Builds the messages that carry a name or a switch, maps DOS error codes to fixed texts and
 * writes errors to the console.
 */
#include "platform/command/messages.h"

#include "platform/dos/console.h"
#include "platform/dos/error.h"

namespace command {

std::string InvalidSwitchText(std::string_view switchText) { return "Invalid switch - " + std::string(switchText); }

std::string TooManyParametersText(std::string_view word) { return "Too many parameters - " + std::string(word); }

std::string FileNotFoundText(std::string_view name) { return std::string(kFileNotFound) + " - " + std::string(name); }

// Meant for a code that is already known to be a failure: one without a case of its own, dos::kOk
// included, gives "General failure". The views point at literals and stay valid.
std::string_view ErrorMessage(int dosError) {
  switch (dosError) {
    case dos::kFileNotFound: return kFileNotFound;
    case dos::kPathNotFound: return kPathNotFound;
    case dos::kTooManyOpenFiles: return "Too many files open";
    case dos::kAccessDenied: return kAccessDenied;
    case dos::kInvalidDrive: return kInvalidDrive;
    case dos::kDiskFull: return kInsufficientDiskSpace;
    default: return "General failure";
  }
}

void ShowError(std::string_view text) { dos::WriteOutLine(text); }

}  // namespace command
