#include "platform/sevenplus/errorreport.h"

#include <algorithm>

#include "base/text.h"
#include "base/words.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/partplan.h"
#include "platform/sevenplus/stamp.h"
#include "platform/sevenplus/textlines.h"

namespace sevenplus {

namespace {

constexpr std::string_view kReportStart = "7PLUS error report: ";
constexpr std::string_view kEndOfList = "FFF";
constexpr std::size_t kNumbersPerLine = 18;
// Other programs read report lines in 80-byte pieces, and mail forwarding cuts lines at 80:
// a full name that would make the report line longer is left out.
constexpr std::size_t kReportLineLimit = 79;

std::string ReportLine(const ErrorReport& report, bool withFullName) {
  std::string line = std::string(kReportStart) + report.headerName + " " + HexText(report.linesPerPart, 3);
  if (withFullName) line += " /" + report.fullName + "/";
  return line + " " + std::to_string(report.size);
}

// Each part's line numbers end with "FFF"; at most 18 words on a text line, so after
// exactly 18 numbers the end mark stands on a line of its own.
void AddPartBlock(const MissingLines& part, std::vector<std::string>& lines) {
  lines.push_back(HexText(part.part, 2));
  std::vector<std::string> words;
  for (int line : part.lines) words.push_back(HexText(line, 3));
  words.push_back(std::string(kEndOfList));
  for (std::size_t first = 0; first < words.size(); first += kNumbersPerLine) {
    std::string text;
    for (std::size_t i = first; i < words.size() && i < first + kNumbersPerLine; ++i) {
      text += (i == first ? "" : " ") + words[i];
    }
    lines.push_back(text);
  }
}

std::vector<std::string_view> WordsOfLines(const std::vector<std::string_view>& lines, std::size_t from) {
  std::vector<std::string_view> words;
  for (std::size_t i = from; i < lines.size(); ++i) {
    std::vector<std::string_view> lineWords = base::Words(lines[i], kWordSeparators);
    words.insert(words.end(), lineWords.begin(), lineWords.end());
  }
  return words;
}

// The full name is only used to find the original in a directory: one that could lead
// out of that directory is dropped.
std::string PlainFullName(std::string_view name) {
  if (name == "." || name == ".." || name.find_first_of("\\:") != std::string_view::npos) return "";
  return std::string(name);
}

// "<name> <Lp>[ /<full name>/] <size>" after the colon of "7PLUS error report:".
bool ReadReportLine(std::string_view line, ErrorReport& report) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view rest = line.substr(colon + 1);
  std::size_t open = rest.find('/');
  std::size_t close = open == std::string_view::npos ? open : rest.find('/', open + 1);
  std::vector<std::string_view> words = base::Words(rest, kWordSeparators);
  if (close != std::string_view::npos) {
    report.fullName = PlainFullName(rest.substr(open + 1, close - open - 1));
    words = base::Words(rest.substr(0, open), kWordSeparators);
    std::vector<std::string_view> after = base::Words(rest.substr(close + 1), kWordSeparators);
    words.insert(words.end(), after.begin(), after.end());
  }
  std::uint32_t linesPerPart = 0;
  if (words.size() < 3 || !ReadHex(words[1], kMaxLinesPerPart, linesPerPart) || linesPerPart == 0 ||
      !ReadDecimal(words[2], 0xFFFFFFFF, report.size)) {
    return false;
  }
  SetNames names = NamesForHeader(words[0]);
  report.headerName = names.headerName;
  report.linesPerPart = static_cast<int>(linesPerPart);
  return !names.name8.empty();
}

// The entry of a part, made when the part is named for the first time.
MissingLines& EntryOfPart(ErrorReport& report, int part) {
  auto found = std::find_if(report.parts.begin(), report.parts.end(),
                            [part](const MissingLines& entry) { return entry.part == part; });
  if (found != report.parts.end()) return *found;
  report.parts.push_back({part, {}});
  return report.parts.back();
}

// Part numbers, each followed by its line numbers and "FFF"; "00" or a word that is no
// hex number ends the list. A part named twice keeps one entry, so that a report never
// asks for a line twice.
void ReadMissingList(const std::vector<std::string_view>& tokens, ErrorReport& report) {
  MissingLines* part = nullptr;
  for (std::string_view token : tokens) {
    std::uint32_t value = 0;
    if (part == nullptr) {
      if (token == "00" || !ReadHex(token, kMaxParts, value) || value == 0) break;
      part = &EntryOfPart(report, static_cast<int>(value));
    } else if (base::UpperCase(token) == kEndOfList) {
      part = nullptr;
    } else if (ReadHex(token, 0xFFE, value)) {
      part->lines.push_back(static_cast<int>(value));
    } else {
      break;
    }
  }
  std::sort(report.parts.begin(), report.parts.end(),
            [](const MissingLines& a, const MissingLines& b) { return a.part < b.part; });
  for (MissingLines& entry : report.parts) {
    std::sort(entry.lines.begin(), entry.lines.end());
    entry.lines.erase(std::unique(entry.lines.begin(), entry.lines.end()), entry.lines.end());
  }
}

}  // namespace

ErrorReport ReportOfSet(const SetState& set) {
  ErrorReport report;
  report.headerName = set.headerName;
  report.fullName = set.fullName;
  report.linesPerPart = set.linesPerPart;
  report.size = set.size;
  report.stamp = set.stamp;
  for (std::size_t line = 0; line < set.missing.size(); ++line) {
    if (!set.missing[line]) continue;
    int part = static_cast<int>(line) / set.linesPerPart + 1;
    if (report.parts.empty() || report.parts.back().part != part) report.parts.push_back({part, {}});
    report.parts.back().lines.push_back(static_cast<int>(line) % set.linesPerPart);
  }
  return report;
}

std::string ErrorReportText(const ErrorReport& report) {
  bool withFullName = !report.fullName.empty() && report.fullName != LowerCaseAscii(report.headerName) &&
                      ReportLine(report, true).size() <= kReportLineLimit;
  std::vector<std::string> lines = {" go_text. " + HeaderBase(report.headerName) + ".ERR",
                                    ReportLine(report, withFullName)};
  for (const MissingLines& part : report.parts) AddPartBlock(part, lines);
  lines.push_back(StampText(report.stamp));
  lines.push_back("00");
  std::vector<std::string_view> covered(lines.begin() + 1, lines.end());
  lines.push_back(CrcLine(TextLinesCrc(covered)));
  lines.push_back(" stop_text.");
  return JoinLines(lines);
}

ReportProblem ReadErrorReport(std::string_view text, ErrorReport& report) {
  std::vector<std::string_view> lines = SplitLines(text);
  auto first =
      std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return base::StartsWith(line, "7P"); });
  auto last = std::find(first, lines.end(), std::string_view("00"));
  if (CheckCrcLine(lines, static_cast<std::size_t>(first - lines.begin()),
                   static_cast<std::size_t>(last - lines.begin())) == CrcCheck::differs) {
    return ReportProblem::crcMismatch;
  }
  auto reportLine =
      std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return base::StartsWith(line, "7PLUS "); });
  report = ErrorReport{};
  if (reportLine == lines.end() || !ReadReportLine(*reportLine, report)) {
    return ReportProblem::noReportLine;
  }
  std::size_t from = static_cast<std::size_t>(reportLine - lines.begin()) + 1;
  std::vector<std::string_view> tokens = WordsOfLines(lines, from);
  ReadMissingList(tokens, report);
  auto stamp =
      std::find_if(tokens.begin(), tokens.end(), [](std::string_view token) { return base::StartsWith(token, "["); });
  if (stamp != tokens.end()) report.stamp = ReadStamp(*stamp);
  return ReportProblem::none;
}

}  // namespace sevenplus
