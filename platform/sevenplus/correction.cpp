/*
 * Writes correction files from an error report and the original, and applies such files to an
 * incomplete set. Both directions share one layout: a line naming the file, its size and lines per
 * part, then part entries and line entries, each line entry followed by its code line, and an end
 * mark with a CRC line. BuildCorrection collects lines in a CorrectionWriter that closes a file
 * when it grows too long. ApplyCorrection checks the whole file against the set before it changes
 * anything, then fills only lines still missing.
 */
#include "platform/sevenplus/correction.h"

#include <algorithm>

#include "base/text.h"
#include "base/words.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/stamp.h"
#include "platform/sevenplus/textlines.h"

namespace sevenplus {

namespace {

constexpr std::string_view kCorrectionStart = "7PLUS correction:";
// Part numbers start at 1, which leaves 0 free as the end mark. ApplyCorrection looks for exactly
// this text, leading space included.
constexpr std::string_view kEndPart = " P00:";
// A file is closed before a further line entry once it holds more than this many bytes,
// counted from its first line to its last code line.
constexpr std::size_t kCorrectionFileLimit = 9940;

struct CorrectionWriter {
  std::vector<std::string> head;   // the two first lines of every file
  std::vector<std::string> lines;  // the file being written
  std::size_t bytes = 0;
  std::vector<OutputFile>* files = nullptr;
  std::string base;
};

void AddLine(CorrectionWriter& writer, std::string line) {
  writer.bytes += line.size() + 2;
  writer.lines.push_back(std::move(line));
}

// Every file repeats the two head lines, so each can be checked and applied without the others.
// They count towards the size limit.
void StartFile(CorrectionWriter& writer) {
  writer.lines.clear();
  writer.bytes = 0;
  for (const std::string& line : writer.head) AddLine(writer, line);
}

void FinishFile(CorrectionWriter& writer) {
  writer.lines.push_back(std::string(kEndPart));
  // The CRC runs from the correction line to the end mark, the same range that ApplyCorrection
  // checks; the go_text line stays outside. The views point into writer.lines, so the CRC must be
  // computed before another line is added, which may move the strings.
  std::vector<std::string_view> covered(writer.lines.begin() + 1, writer.lines.end());
  writer.lines.push_back(CrcLine(TextLinesCrc(covered)));
  writer.lines.push_back(" stop_text.");
  // The files finished so far give the name: 0 makes .COR, 1 makes .C01 and 10 makes .C0A.
  std::size_t number = writer.files->size();
  std::string name = writer.base + (number == 0 ? ".COR" : ".C" + HexText(static_cast<std::uint32_t>(number), 2));
  writer.files->push_back({name, JoinLines(writer.lines)});
}

std::string PartLine(int part) { return " P" + HexText(static_cast<std::uint32_t>(part), 2) + ":"; }

// The number between the letter and the colon of " Pxx:" or " Lyyy:"; -1 when the line is
// no such entry.
int EntryNumber(std::string_view line, char letter) {
  std::vector<std::string_view> words = base::Words(line, kWordSeparators);
  std::uint32_t value = 0;
  // The shortest entry is a letter, one digit and the colon. Setting bit 0x20 on both sides makes
  // the letter's case irrelevant, so " P0A:" and " p0a:" both give 10.
  if (words.size() != 1 || words[0].size() < 3 || (words[0][0] | 0x20) != (letter | 0x20) || words[0].back() != ':' ||
      !ReadHex(words[0].substr(1, words[0].size() - 2), 0xFFF, value)) {
    return -1;
  }
  return static_cast<int>(value);
}

}  // namespace

CorrectionProblem BuildCorrection(const ErrorReport& report, std::string_view original, std::uint32_t stamp,
                                  std::vector<OutputFile>& files) {
  if (original.empty()) return CorrectionProblem::emptyOriginal;
  // A size of 0 in the report means that it is not known, and any original is then accepted.
  if (report.size != 0 && report.size != original.size()) return CorrectionProblem::sizeDiffers;
  PartPlan plan;
  plan.size = static_cast<std::uint32_t>(original.size());
  plan.lineCount = LineCountOf(original.size());
  // The plan must use the report's own part length, or its part and line numbers would point at
  // other bytes of the original.
  plan.linesPerPart = report.linesPerPart;
  plan.partCount = PartCountOf(plan.size, plan.linesPerPart);
  std::string line2 = std::string(kCorrectionStart) + " " + report.headerName + " " + std::to_string(plan.size) + " " +
                      HexText(static_cast<std::uint32_t>(plan.linesPerPart), 3);
  if (stamp != 0) line2 += " " + StampText(stamp);
  CorrectionWriter writer;
  writer.base = HeaderBase(report.headerName);
  writer.head = {" go_text. " + writer.base + ".COR", line2};
  writer.files = &files;
  // FinishFile numbers the files by how many are in this list, so leftovers would shift the names.
  files.clear();
  StartFile(writer);
  for (const MissingLines& part : report.parts) {
    if (part.part > plan.partCount) continue;
    AddLine(writer, PartLine(part.part));
    for (int line : part.lines) {
      if (line >= LinesInPart(plan, part.part)) continue;
      // Checked only before an entry, so an entry and its code line stay in one file. The new file
      // repeats the part entry because ApplyCorrection starts each file without a part and passes
      // over line entries until it meets one.
      if (writer.bytes > kCorrectionFileLimit) {
        FinishFile(writer);
        StartFile(writer);
        AddLine(writer, PartLine(part.part));
      }
      AddLine(writer, " L" + HexText(static_cast<std::uint32_t>(line), 3) + ":");
      AddLine(writer, CodeLineOfPart(original, plan, part.part, line));
    }
  }
  // Runs even when no requested line lies within the plan, so at least NAME.COR comes out.
  FinishFile(writer);
  return CorrectionProblem::none;
}

ApplyProblem ApplyCorrection(SetState& set, std::string_view text, bool force) {
  std::vector<std::string_view> lines = SplitLines(text);
  // Text ahead of the correction line is skipped.
  auto first = std::find_if(lines.begin(), lines.end(),
                            [](std::string_view line) { return base::StartsWith(line, kCorrectionStart); });
  if (first == lines.end()) return ApplyProblem::noCorrectionLine;
  auto last = std::find(first, lines.end(), kEndPart);
  CrcCheck crc = CheckCrcLine(lines, static_cast<std::size_t>(first - lines.begin()),
                              static_cast<std::size_t>(last - lines.begin()));
  // A wrong CRC is refused even with force, which only makes up for an absent one.
  if (crc == CrcCheck::differs) return ApplyProblem::crcMismatch;
  if (crc == CrcCheck::missing && !force) return ApplyProblem::crcMissing;
  std::vector<std::string_view> words = base::Words(first->substr(kCorrectionStart.size()), kWordSeparators);
  std::uint32_t size = 0;
  std::uint32_t linesPerPart = 0;
  if (words.size() < 3 || NamesForHeader(words[0]).headerName != set.headerName ||
      !ReadDecimal(words[1], 0xFFFFFFFF, size) || (size != 0 && size != set.size) ||
      !ReadHex(words[2], kMaxLinesPerPart, linesPerPart)) {
    return ApplyProblem::otherOriginal;
  }
  std::uint32_t stamp = words.size() > 3 ? ReadStamp(words[3]) : 0;
  // Stamps are compared only when both sides have one; 0 stands for none.
  if (stamp != 0 && set.stamp != 0 && stamp != set.stamp && !force) return ApplyProblem::stampsDiffer;
  // The file's own part length counts; 0 falls back to the set's.
  int linesPerPartUsed = linesPerPart != 0 ? static_cast<int>(linesPerPart) : set.linesPerPart;
  int part = 0;
  CodeLine codeLine;
  for (auto at = first + 1; at != lines.end() && *at != kEndPart; ++at) {
    int partNumber = EntryNumber(*at, 'P');
    if (partNumber >= 0) {
      part = partNumber;
      continue;
    }
    int line = EntryNumber(*at, 'L');
    // The next line is looked at before it is taken as a code line: stepping onto the end mark
    // here would carry the loop past it.
    if (line < 0 || line >= linesPerPartUsed || part == 0 || at + 1 == lines.end() || at[1] == kEndPart) {
      continue;
    }
    ++at;
    std::size_t absolute = static_cast<std::size_t>((part - 1) * linesPerPartUsed + line);
    if (DecodeCodeLine(*at, codeLine) && codeLine.number == line % kLineNumberLimit && absolute < set.missing.size() &&
        set.missing[absolute]) {
      FillLine(set, static_cast<int>(absolute), codeLine.bytes);
    }
  }
  return ApplyProblem::none;
}

}  // namespace sevenplus
