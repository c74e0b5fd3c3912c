/*
 * Writes and reads the marked lines of a part. The writers lay out the text and leave marker, flag
 * and checks to MarkedLine; the readers test the check symbol before they use a field.
 * ReadHeaderLine and ReadNameLine change their output only on success, while ReadStopStamp reports
 * a failed check as 0.
 */
#include "platform/sevenplus/markedlines.h"

#include <vector>

#include "base/text.h"
#include "base/words.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/linechecks.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/partplan.h"
#include "platform/sevenplus/stamp.h"
#include "platform/sevenplus/textlines.h"

namespace sevenplus {

namespace {

constexpr std::size_t kHeaderTokenCount = 10;
constexpr std::uint32_t kSizeLimit = 9999999;  // the header's size field has 7 digits

// Zero fails like a stray character, which also keeps a 0 from reaching PartCountOf as the
// divisor.
bool ReadCount(std::string_view token, std::uint32_t limit, bool hex, int& value) {
  std::uint32_t number = 0;
  if (!(hex ? ReadHex(token, limit, number) : ReadDecimal(token, limit, number)) || number == 0) {
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

}  // namespace

std::string HeaderLine(const PartHeader& header, int linesInPart) {
  std::string name = header.headerName;
  name.resize(12, ' ');
  // With each number within its width the fields fill exactly 62 bytes, so a wider one would push
  // the end of the text out of the line. The four-digit hex field counts 64 symbols per code line:
  // 138 lines give 2280.
  std::string text = std::string(kHeaderStart) + " " + DecimalText(header.part, 3) + " of " +
                     DecimalText(header.partCount, 3) + " " + name + " " + DecimalText(header.size, 7) + " " +
                     HexText(64 * linesInPart, 4) + " " + HexText(header.linesPerPart, 3) + " (7PLUS v2.2) ";
  return MarkedLine(text, ' ', header.nameLineFollows ? kFlagNameLine : kFlagPlain);
}

HeaderProblem ReadHeaderLine(std::string_view line, PartHeader& header) {
  // Asked before the check symbol, so that stripped 8th bits are told apart from other damage.
  if (!HasMarker(line)) return HeaderProblem::markerMissing;
  if (!MarkedLineIsSound(line)) return HeaderProblem::checkFailed;
  // A short line can pass its check: the fields are read only behind the header's start.
  if (!base::StartsWith(line, kHeaderStart)) return HeaderProblem::fieldsWrong;
  std::vector<std::string_view> tokens = base::Words(line.substr(kHeaderStart.size()), kWordSeparators);
  // The tokens are part, "of", part count, name, size, symbol count, lines per part, two of the
  // version, and the marker with what follows it. In that last one, index 3 is the flag behind B0
  // B1 B2.
  if (tokens.size() != kHeaderTokenCount || tokens[9].size() < 4) return HeaderProblem::fieldsWrong;
  PartHeader read;
  int size = 0;
  if (!ReadCount(tokens[0], kMaxParts, false, read.part) || !ReadCount(tokens[2], kMaxParts, false, read.partCount) ||
      !ReadCount(tokens[4], kSizeLimit, false, size) ||
      !ReadCount(tokens[6], kMaxLinesPerPart, true, read.linesPerPart)) {
    return HeaderProblem::fieldsWrong;
  }
  SetNames names = NamesForHeader(tokens[3]);
  read.headerName = names.headerName;
  read.size = static_cast<std::uint32_t>(size);
  read.nameLineFollows = static_cast<unsigned char>(tokens[9][3]) == kFlagNameLine;
  // The part count must follow from the other fields: 25 code lines at 10 per part pass only with
  // a count of 3.
  if (names.name8.empty() || read.part > read.partCount ||
      read.partCount != PartCountOf(read.size, read.linesPerPart)) {
    return HeaderProblem::fieldsWrong;
  }
  header = read;
  return HeaderProblem::none;
}

std::string NameLine(std::string_view fullName) {
  // Two slashes and 60 name bytes just fill the text. Shorter names are padded with slashes too,
  // so the reader can stop at the first one.
  return MarkedLine("/" + base::Cut(fullName, kFullNameLimit) + "/", '/', kFlagNameLine);
}

bool ReadNameLine(std::string_view line, std::string& fullName) {
  if (!MarkedLineIsSound(line) || line.empty() || line[0] != '/') return false;
  std::string_view rest = line.substr(1);
  fullName = base::Cut(rest.substr(0, rest.find('/')), kFullNameLimit);
  return true;
}

std::string StopLine(std::string_view name8, int part, int partCount, std::uint32_t stamp) {
  // Both numbers are hex: part 10 of 12 ends in ".P0A/0C".
  std::string fileName = partCount == 1 ? std::string(name8) + ".7PL"
                                        : std::string(name8) + ".P" + HexText(part, 2) + "/" + HexText(partCount, 2);
  std::string text = std::string(kStopStart) + ". (" + fileName + ") " + StampText(stamp);
  return MarkedLine(text, ' ', kFlagPlain);
}

std::uint32_t ReadStopStamp(std::string_view line) {
  if (!MarkedLineIsSound(line)) return 0;
  return ReadStamp(line);
}

}  // namespace sevenplus
