/*
 * Converts text between code page 437 and UTF-8 or Latin-1, with Unicode code points as the middle
 * step. One table of UTF-8 strings serves both directions: indexed by byte on the way out of code
 * page 437, searched by code point on the way in. Bytes below 80h are the same in all three sets
 * and bypass the table.
 */
#include "platform/dos/charset.h"

#include <cstdint>

#include "platform/dos/path.h"

namespace dos {

namespace {

// Code page 437, bytes 0x80 to 0xFF.
constexpr const char* kCp437High[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ", "ô", "ö", "ò",
    "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½",
    "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴",
    "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ",
    "ε", "∩", "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

constexpr unsigned char kUnknown = '?';

// The Unicode code point of a UTF-8 text of one character.
uint32_t CodePoint(std::string_view utf8) {
  unsigned char lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The shift leaves just the payload bits of the lead byte: 1Fh for two bytes, 0Fh for three, 07h
  // for four. For "é" (C3h A9h) that gives 3, then 3 * 64 + 29h = E9h.
  uint32_t point = lead & (0x7F >> length);
  for (int i = 1; i < length && i < static_cast<int>(utf8.size()); ++i) {
    point = (point << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  }
  return point;
}

// The code page 437 byte of a code point; kUnknown when it has none.
unsigned char Cp437Byte(uint32_t point) {
  if (point < 0x80) return static_cast<unsigned char>(point);
  // The index in the table is the byte less 80h: E9h is found at index 2 and gives 82h.
  for (int i = 0; i < 128; ++i) {
    if (CodePoint(kCp437High[i]) == point) return static_cast<unsigned char>(0x80 + i);
  }
  return kUnknown;
}

// The length of a UTF-8 sequence whose lead byte is given, 0 for a byte that leads none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0h and C1h could only begin overlong forms, and leads above F4h would pass the last code
  // point, 10FFFFh.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    // The length is checked first, so the loop below does not read past the end of a text cut off
    // inside a sequence.
    bool whole = length > 0 && i + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      out += static_cast<char>(kUnknown);
      ++i;
      continue;
    }
    out += static_cast<char>(Cp437Byte(CodePoint(text.substr(i, length))));
    i += length;
  }
  return out;
}

}  // namespace

bool CharsetNamed(std::string_view name, Charset& charset) {
  auto is = [name](std::string_view known) { return SameNameIgnoringCase(name, known); };
  if (is("CP437")) {
    charset = Charset::kCp437;
  } else if (is("UTF-8") || is("UTF8")) {
    charset = Charset::kUtf8;
  } else if (is("LATIN-1") || is("LATIN1") || is("ISO-8859-1")) {
    charset = Charset::kLatin1;
  } else {
    return false;
  }
  return true;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += kCp437High[byte - 0x80];
    }
  }
  return out;
}

std::string FromCp437(std::string_view text, Charset charset) {
  if (charset == Charset::kCp437) return std::string(text);
  if (charset == Charset::kUtf8) return Cp437ToUtf8(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    uint32_t point = byte < 0x80 ? byte : CodePoint(kCp437High[byte - 0x80]);
    // Latin-1 bytes equal the code points up to FFh, so "é" becomes E9h, while a line drawing
    // character such as 2500h becomes "?".
    out += static_cast<char>(point <= 0xFF ? point : kUnknown);
  }
  return out;
}

std::string ToCp437(std::string_view text, Charset charset) {
  if (charset == Charset::kCp437) return std::string(text);
  if (charset == Charset::kUtf8) return Utf8ToCp437(text);
  std::string out;
  out.reserve(text.size());
  // A Latin-1 byte is its own code point, so it goes straight to the table search.
  for (char c : text) out += static_cast<char>(Cp437Byte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace dos
