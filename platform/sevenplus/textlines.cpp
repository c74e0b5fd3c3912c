/*
 * Cuts text into lines, joins lines back into text, and computes and checks the CRC that closes a
 * block of lines. SplitLines calls TakeLine until the text is used up; the resulting views point
 * into the caller's buffer, which must outlive them. CheckCrcLine runs TextLinesCrc over a range
 * of such views and compares the result with the hex digits on the line after it.
 */
#include "platform/sevenplus/textlines.h"

#include <cstring>

#include "base/text.h"
#include "platform/sevenplus/crc16.h"
#include "platform/sevenplus/hexnumber.h"

namespace sevenplus {

namespace {

constexpr std::size_t kPieceLength = 80;

std::uint16_t CrcWithLineEnd(std::uint16_t crc, std::string_view bytes) {
  for (char byte : bytes) crc = Crc16Step(crc, static_cast<unsigned char>(byte));
  return Crc16Step(crc, '\n');
}

}  // namespace

bool TakeLine(std::string_view text, std::size_t& position, std::string_view& line) {
  if (position >= text.size()) return false;
  const char* data = text.data();
  std::size_t start = position;
  const void* lf = std::memchr(data + start, '\n', text.size() - start);
  std::size_t end = lf == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - data);
  // A CR ends a line too, alone or before its LF.
  const void* cr = std::memchr(data + start, '\r', end - start);
  // The CR search stops at the LF already found, so the nearer of the two ends the line.
  if (cr != nullptr) end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
  line = text.substr(start, end - start);
  if (end == text.size()) {
    position = end;
  } else {
    // For "a\r\nb" the line ends at 1 and position moves by 2 to the b; a lone CR or LF moves it
    // by 1.
    position = end + ((data[end] == '\r' && end + 1 < text.size() && data[end + 1] == '\n') ? 2 : 1);
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t position = 0;
  std::string_view line;
  while (TakeLine(text, position, line)) lines.push_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::uint16_t TextLinesCrc(const std::vector<std::string_view>& lines) {
  std::uint16_t crc = 0;
  for (std::string_view line : lines) {
    // A line of 200 bytes counts as 79 bytes and LF twice, then its last 40 and LF. One of exactly
    // 80 leaves an empty rest, which still adds an LF.
    while (line.size() >= kPieceLength) {
      crc = CrcWithLineEnd(crc, line.substr(0, kPieceLength - 1));
      line.remove_prefix(kPieceLength);
    }
    crc = CrcWithLineEnd(crc, line);
  }
  return crc;
}

std::string CrcLine(std::uint16_t crc) { return "CRC " + HexText(crc, 4); }

CrcCheck CheckCrcLine(const std::vector<std::string_view>& lines, std::size_t first, std::size_t last) {
  // Also catches last == lines.size(), before the range below is formed; first must not lie beyond
  // last + 1.
  if (last + 1 >= lines.size() || !base::StartsWith(lines[last + 1], "CRC ")) return CrcCheck::missing;
  std::vector<std::string_view> covered(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                        lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  std::uint32_t written = 0;
  // The prefix test guarantees four characters, so substr cannot throw; digits that cannot be read
  // count as differs.
  bool matches = ReadHex(lines[last + 1].substr(4, 4), 0xFFFF, written) && written == TextLinesCrc(covered);
  return matches ? CrcCheck::matches : CrcCheck::differs;
}

}  // namespace sevenplus
