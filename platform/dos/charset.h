// Code page 437, the programs' characters, and the character sets of the people they talk to.
#pragma once

#include <string>
#include <string_view>

namespace dos {

enum class Charset { kCp437, kUtf8, kLatin1 };

// "cp437", "utf-8" (or "utf8") and "latin-1" (or "latin1", "iso-8859-1"), in any case.
bool CharsetNamed(std::string_view name, Charset& charset);

// The UTF-8 form of one code page 437 text (used by the console writers).
std::string Cp437ToUtf8(std::string_view text);

// A code page 437 text in another character set; a character that the set lacks becomes "?".
std::string FromCp437(std::string_view text, Charset charset);

// A text of another character set in code page 437; a character (or a broken UTF-8 sequence)
// that code page 437 lacks becomes "?".
std::string ToCp437(std::string_view text, Charset charset);

}  // namespace dos
