#include "platform/sevenplus/textlines.h"

#include "common/text.h"
#include "platform/dos/program.h"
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

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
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

std::vector<std::string_view> Words(std::string_view text) { return dos::Words(text, " \t"); }

std::uint16_t TextLinesCrc(const std::vector<std::string_view>& lines) {
  std::uint16_t crc = 0;
  for (std::string_view line : lines) {
    while (line.size() >= kPieceLength) {
      crc = CrcWithLineEnd(crc, line.substr(0, kPieceLength - 1));
      line.remove_prefix(kPieceLength);
    }
    crc = CrcWithLineEnd(crc, line);
  }
  return crc;
}

std::string CrcLine(std::uint16_t crc) { return "CRC " + HexText(crc, 4); }

CrcCheck CheckCrcLine(const std::vector<std::string_view>& lines, std::size_t first,
                      std::size_t last) {
  if (last + 1 >= lines.size() || !StartsWith(lines[last + 1], "CRC ")) return CrcCheck::missing;
  std::vector<std::string_view> covered(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                        lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  std::uint32_t written = 0;
  bool matches = ReadHex(lines[last + 1].substr(4, 4), 0xFFFF, written) && written == TextLinesCrc(covered);
  return matches ? CrcCheck::matches : CrcCheck::differs;
}

}  // namespace sevenplus
