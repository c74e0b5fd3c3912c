#include "platform/sevenplus/names.h"

#include "base/text.h"
#include "platform/sevenplus/hexnumber.h"

namespace sevenplus {

namespace {

constexpr std::string_view kReplacedCharacters = " <>=,';:*?&[]{}|^()/.\\\"~+@";

// An alias's "~" stands: an alias is an 8.3 name already.
std::string ShortNamePiece(std::string_view piece, std::size_t limit, bool keepTilde) {
  std::string result = LowerCaseAscii(base::Cut(piece, limit));
  for (char& c : result) {
    if (!KeptInShortName(c) && !(keepTilde && c == '~')) c = '_';
  }
  return result;
}

// A longer name keeps 56 bytes of its base and 3 of its extension.
std::string CutFullName(std::string_view fileName) {
  if (fileName.size() <= kFullNameLimit) return std::string(fileName);
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return base::Cut(fileName, kFullNameLimit);
  return base::Cut(fileName.substr(0, dot), 56) + "." + base::Cut(fileName.substr(dot + 1), 3);
}

// The marker pair B0 B1 inside the name would be taken for the line's marker.
void BreakMarkerPairs(std::string& fullName) {
  for (std::size_t at = fullName.find("\xB0\xB1"); at != std::string::npos; at = fullName.find("\xB0\xB1", at)) {
    fullName[at] = '_';
  }
}

SetNames Names(std::string_view fileName, std::string_view fullName, bool keepTilde) {
  std::size_t dot = fileName.rfind('.');
  std::string_view base = fileName.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : fileName.substr(dot + 1);
  SetNames names;
  names.name8 = ShortNamePiece(base, 8, keepTilde);
  std::string extension3 = ShortNamePiece(extension, 3, keepTilde);
  names.headerName = base::UpperCase(extension3.empty() ? names.name8 : names.name8 + "." + extension3);
  names.fullName = CutFullName(fullName);
  BreakMarkerPairs(names.fullName);
  return names;
}

}  // namespace

bool KeptInShortName(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte <= 0x7E && kReplacedCharacters.find(c) == std::string_view::npos;
}

SetNames NamesForFile(std::string_view fileName) { return Names(fileName, fileName, false); }

SetNames NamesForFoundFile(std::string_view dosName, std::string_view hostName) {
  return dosName == hostName ? NamesForFile(dosName) : Names(dosName, hostName, true);
}

SetNames NamesForHeader(std::string_view headerName) { return Names(headerName, headerName, true); }

bool IsSevenPlusFileName(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension = base::UpperCase(name.substr(dot + 1));
  if (extension == "7PL" || extension == "ERR" || extension == "COR" || extension == "7MF" || extension == "7IX") {
    return true;
  }
  std::uint32_t number = 0;
  return extension.size() == 3 && (extension[0] == 'P' || extension[0] == 'C') &&
         ReadHex(std::string_view(extension).substr(1), 0xFF, number);
}

bool IsFileOfSet(std::string_view name, std::string_view base, int partCount) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || base::UpperCase(name.substr(0, dot)) != base::UpperCase(base)) return false;
  std::string extension = base::UpperCase(name.substr(dot + 1));
  if (extension == "7PL" || extension == "ERR" || extension == "COR" || extension == "7MF" || extension == "7IX") {
    return true;
  }
  std::uint32_t number = 0;
  if (extension.size() != 3 || !ReadHex(std::string_view(extension).substr(1), 0xFF, number)) return false;
  // A correction holds only missing lines of the set, so its files (.COR, then .C01 on) are
  // no more than the set's parts: a CAB or CDA extension of a smaller set is none of them.
  return (extension[0] == 'P' || extension[0] == 'C') && number >= 1 && static_cast<int>(number) <= partCount;
}

std::string HeaderBase(std::string_view headerName) {
  return base::UpperCase(headerName.substr(0, headerName.find('.')));
}

std::string LowerCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = base::LowerCaseLetter(c);
  return result;
}

}  // namespace sevenplus
