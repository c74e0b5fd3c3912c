/*
 * Computes and places the checks that close a 69-byte line. MarkedLine works in a fixed order
 * because each check covers the bytes before it: first the check symbol, then the trailer over
 * everything up to and including that symbol. MarkedLineIsSound compares the check symbol only,
 * not the trailer.
 */
#include "platform/sevenplus/linechecks.h"

#include "platform/sevenplus/alphabet.h"
#include "platform/sevenplus/crc16.h"

namespace sevenplus {

namespace {

constexpr std::string_view kMarkerPair = "\xB0\xB1";

// Covers the text, the three marker bytes and the flag: offsets 0 to 65 for a marker at 62.
unsigned char CheckSymbol(std::string_view line, std::size_t markerAt) {
  return SymbolOf(Crc16(line.substr(0, markerAt + 4)) % kSymbolCount);
}

}  // namespace

int LineCrc14(std::string_view line) {
  if (line.size() < 64) return Crc16(line) & 0x3FFF;
  return Crc16Of64(reinterpret_cast<const unsigned char*>(line.data())) & 0x3FFF;
}

std::string MarkedLine(std::string_view text, char pad, unsigned char flag) {
  std::string line(text.substr(0, kTextLength));
  line.resize(kTextLength, pad);
  line += kMarker;
  line += static_cast<char>(flag);
  line += static_cast<char>(CheckSymbol(line, kTextLength));
  // Grows the line from 67 to 69 bytes, the room PutTrailer writes into.
  line.resize(kLineLength);
  PutTrailer(line);
  return line;
}

bool HasMarker(std::string_view line) { return line.find(kMarkerPair) != std::string_view::npos; }

bool MarkedLineIsSound(std::string_view line) {
  std::size_t markerAt = line.find(kMarkerPair);
  if (markerAt == std::string_view::npos || markerAt + 4 >= line.size()) return false;
  return static_cast<unsigned char>(line[markerAt + 4]) == CheckSymbol(line, markerAt);
}

void PutTrailerOf(char* line, std::uint16_t reversedCrc) {
  // The remainder goes first: the value is symbol 67 plus kSymbolCount times symbol 68.
  int crc15 = reversedCrc & 0x7FFF;
  line[67] = static_cast<char>(SymbolOf(crc15 % kSymbolCount));
  line[68] = static_cast<char>(SymbolOf(crc15 / kSymbolCount));
}

void PutTrailer(std::string& line) { PutTrailerOf(line.data(), Crc16Reversed(std::string_view(line.data(), 67))); }

}  // namespace sevenplus
