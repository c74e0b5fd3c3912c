/*
 * Turns a SetState into metafile bytes and back. IndexBytes writes the missing lines as runs, and
 * ReadIndex walks the same layout with an IndexReader. Its `sound` flag never returns to true, so
 * a failed take can hand back 0 or an empty line and be caught by a later test. The readers fill a
 * local SetState and move it out last, which leaves `set` unchanged on failure.
 */
#include "platform/sevenplus/metafile.h"

#include <cstdint>

#include "base/text.h"
#include "platform/sevenplus/names.h"
#include "platform/sevenplus/partplan.h"

namespace sevenplus {

namespace {

constexpr std::string_view kIndexStart = "7PLUS-index\n";
constexpr std::uint32_t kRunsEnd = 0xFFFFFFFF;
constexpr std::uint32_t kSizeLimit = 9999999;

// Low byte first, with bits beyond the width dropped: 0x0200 in two bytes is 00 02.
void PutNumber(std::string& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

struct IndexReader {
  std::string_view bytes;
  std::size_t at = 0;
  bool sound = true;
};

std::uint32_t TakeNumber(IndexReader& reader, int width) {
  if (reader.at + static_cast<std::size_t>(width) > reader.bytes.size()) {
    reader.sound = false;
    return 0;
  }
  std::uint32_t value = 0;
  // Goes from the last byte down to undo PutNumber's order.
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(reader.bytes[reader.at + static_cast<std::size_t>(i)]);
  }
  reader.at += static_cast<std::size_t>(width);
  return value;
}

std::string_view TakeLine(IndexReader& reader) {
  std::size_t end = reader.bytes.find('\n', reader.at);
  if (end == std::string_view::npos) {
    reader.sound = false;
    return {};
  }
  std::string_view line = reader.bytes.substr(reader.at, end - reader.at);
  reader.at = end + 1;
  return line;
}

bool ReadIndex(std::string_view bytes, SetState& set) {
  IndexReader reader{bytes};
  if (TakeLine(reader) != kIndexStart.substr(0, kIndexStart.size() - 1)) return false;
  SetNames names = NamesForHeader(TakeLine(reader));
  std::string fullName(TakeLine(reader));
  std::uint32_t stamp = TakeNumber(reader, 4);
  int linesPerPart = static_cast<int>(TakeNumber(reader, 2));
  TakeNumber(reader, 4);  // the missing line count; the runs tell the same
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  // The runs are collected first because the size, which fixes the number of lines, comes after
  // them. The `sound` test ends the loop on a cut-off index, where TakeNumber gives 0 and not the
  // end mark.
  for (std::uint32_t first = TakeNumber(reader, 4); reader.sound && first != kRunsEnd; first = TakeNumber(reader, 4)) {
    runs.emplace_back(first, TakeNumber(reader, 4));
  }
  std::uint32_t size = TakeNumber(reader, 4);
  // Nothing may follow the size, and the ranges are tested before NewSetState works with them.
  if (!reader.sound || reader.at != bytes.size() || names.name8.empty() || size == 0 || size > kSizeLimit ||
      linesPerPart < 1 || linesPerPart > kMaxLinesPerPart) {
    return false;
  }
  SetState read = NewSetState(names.headerName, size, linesPerPart);
  read.fullName = base::Cut(fullName, kFullNameLimit);
  read.stamp = stamp;
  // Cleared so that only lines within the runs count as missing.
  read.missing.assign(read.missing.size(), false);
  for (const auto& [first, end] : runs) {
    if (first >= end || end > read.missing.size()) return false;
    for (std::uint32_t line = first; line < end; ++line) read.missing[line] = true;
  }
  set = std::move(read);
  return true;
}

}  // namespace

std::string IndexBytes(const SetState& set) {
  std::string bytes(kIndexStart);
  bytes += LowerCaseAscii(set.headerName) + "\n" + set.fullName + "\n";
  PutNumber(bytes, set.stamp, 4);
  PutNumber(bytes, static_cast<std::uint32_t>(set.linesPerPart), 2);
  PutNumber(bytes, static_cast<std::uint32_t>(MissingLineCount(set)), 4);
  std::size_t line = 0;
  while (line < set.missing.size()) {
    if (!set.missing[line]) {
      ++line;
      continue;
    }
    std::size_t end = line;
    while (end < set.missing.size() && set.missing[end]) ++end;
    PutNumber(bytes, static_cast<std::uint32_t>(line), 4);
    PutNumber(bytes, static_cast<std::uint32_t>(end), 4);
    line = end;
  }
  PutNumber(bytes, kRunsEnd, 4);
  PutNumber(bytes, set.size, 4);
  return bytes;
}

std::string MetafileBytes(const SetState& set) { return set.data + IndexBytes(set); }

bool ReadMetafile(std::string_view metafile, SetState& set) {
  if (metafile.size() < 4) return false;
  IndexReader tail{metafile.substr(metafile.size() - 4)};
  std::uint32_t size = TakeNumber(tail, 4);
  // Keeps the split inside the metafile, with at least one byte left for the index.
  if (size >= metafile.size()) return false;
  return ReadMetafileAndIndex(metafile.substr(0, size), metafile.substr(size), set);
}

bool ReadMetafileAndIndex(std::string_view metafile, std::string_view index, SetState& set) {
  SetState read;
  // The data must be exactly as long as the index says, whether it came from a split metafile or a
  // file of its own.
  if (!ReadIndex(index, read) || metafile.size() != read.size) return false;
  read.data = std::string(metafile);
  set = std::move(read);
  return true;
}

}  // namespace sevenplus
