// The command processor's message texts.
#pragma once

#include <string>
#include <string_view>

namespace command {

inline constexpr std::string_view kBadCommand = "Bad command or file name";
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidDirectory = "Invalid directory";
inline constexpr std::string_view kInvalidDrive = "Invalid drive specification";
inline constexpr std::string_view kPathNotFound = "Path not found";
inline constexpr std::string_view kAccessDenied = "Access denied";
inline constexpr std::string_view kRequiredParameterMissing = "Required parameter missing";
inline constexpr std::string_view kCopiedOntoItself = "File cannot be copied onto itself";
inline constexpr std::string_view kInsufficientDiskSpace = "Insufficient disk space";
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kParameterFormat = "Parameter format not correct";
inline constexpr std::string_view kOnlySlashC = "Only COMMAND /C command line is supported";

std::string InvalidSwitchText(std::string_view switchText);  // "Invalid switch - /X"
std::string TooManyParametersText(std::string_view word);    // "Too many parameters - X"
std::string FileNotFoundText(std::string_view name);         // "File not found - X"

// The message for a DOS error of a file or directory operation ("Path not found").
std::string_view ErrorMessage(int dosError);

// Messages go to the console, the program's own standard output, never into a file that the
// command's output is redirected to (as DOS writes them to its console).
void ShowError(std::string_view text);

}  // namespace command
