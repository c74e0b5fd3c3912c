// Pascal-style text helpers. Positions are 1-based, as everywhere in the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The largest text the programs keep in one field.
constexpr size_t kMaxText = 255;

// The end-of-file mark of DOS text files (Ctrl-Z).
constexpr std::string_view kEndOfFileMark = "\x1A";

// A DOS text file ends at its end-of-file mark: cuts the line before its first mark; true
// when it held one.
bool CutAtEndOfFileMark(std::string& line);

// "The text from position k on, at most n characters": empty when k lies past the end, and
// from position 1 when k is below 1.
std::string TextFrom(std::string_view s, long k, long n);

// Every helper takes the text first, and positions and lengths are long, as TextFrom's are, so
// that "position minus one" needs no cast and may go below 1.

// The 1-based position of the first needle in s; 0 when it does not occur (or is empty).
long PositionOf(std::string_view s, std::string_view needle);

// The length of s as a position.
long Length(std::string_view s);

// A value stored in a field of a declared maximum length keeps its first characters.
std::string Cut(std::string_view value, size_t maxLength);

// The ASCII digits 0 to 9 and letters A to Z, a to z; no other byte is one.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Upper-casing changes a to z only; every other byte stays (as DOS folds names, too).
constexpr char UpperCaseLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerCaseLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string UpperCase(std::string_view s);

// An upper-cased copy (a to z only) of the first 128 characters of s.
std::string UpperText(const std::string& s);

// The value in decimal, "0"-padded in front to width (the number itself never cut); at most 8
// characters, also for a width above 8.
std::string PadNumber(uint16_t value, int width);

// The text before the first x; empty when x does not occur.
std::string TextBefore(std::string_view s, std::string_view x);

// The text after the first x; empty when x does not occur.
std::string TextAfter(std::string_view s, std::string_view x);

// Inline and compared in place: the prefixes are a few bytes, fewer than a call costs, and
// line readers test every line with several.
inline bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (s[i] != prefix[i]) return false;
  }
  return true;
}

// The value of a text of decimal digits alone: false when it is empty, holds any other
// character or its value passes limit. The one digit reader of every number field.
bool ReadDigits(std::string_view s, uint64_t limit, uint64_t& value);
bool Contains(std::string_view s, std::string_view needle);

// The lines of a text in memory: each ends at LF, a CR before the LF is dropped, and a last
// line without LF counts.
std::vector<std::string> TextLinesOf(std::string_view text);

}  // namespace base
