/*
 * Keeps the growing decoded file on disk and passes one window of it at a time through set.data.
 * OpenWindow loads a window, WriteWindowBytes stores it, and WriteWindow checks the outcome and
 * marks its parts in rebuilt.written, which tells a later OpenWindow what to read back. At the end
 * PlaceRebuiltFileAsNew gives the temporary file its final name, or TakeWholeSet brings all the
 * bytes into memory.
 */
#include "platform/sevenplus/rebuiltfile.h"

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/durable.h"
#include "platform/dos/failed_path.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/rebuiltname.h"

namespace sevenplus {

namespace {

// The parts whose bytes lie in [begin, end), 1-based.
void PartsOfRange(const SetState& set, std::size_t begin, std::size_t end, int& first, int& last) {
  std::size_t partBytes = static_cast<std::size_t>(set.linesPerPart) * kBytesPerLine;
  first = static_cast<int>(begin / partBytes) + 1;
  // Needs end > begin. end - 1 is the last byte inside, so a range that stops on a part boundary
  // does not claim the next part: with 138 lines of 62 bytes a part has 8556 bytes, and [8556,
  // 17112) gives part 2 for both first and last.
  last = static_cast<int>((end - 1) / partBytes) + 1;
}

[[noreturn]] void StopWriting(RebuiltFile& rebuilt, dos::DosError error, const SetState& set) {
  // The temporary file has to go first, because FatalIoError does not return.
  DiscardRebuiltFile(rebuilt);
  dos::FatalIoError(dos::FailedOn(error, RebuiltName(set)));
}

void ReadBack(RebuiltFile& rebuilt, std::size_t offset, char* into, std::size_t count, const SetState& set) {
  std::size_t got = 0;
  dos::DosError error = dos::Seek(rebuilt.file, offset);
  if (error == dos::kOk) error = dos::ReadBlock(rebuilt.file, into, count, got);
  if (error != dos::kOk) StopWriting(rebuilt, error, set);
  // A part past the end of what was written reads as the zeros it holds.
  std::fill(into + got, into + count, '\0');
}

}  // namespace

void OpenWindow(RebuiltFile& rebuilt, const PartsDecoding& decoding, SetState& set) {
  std::size_t begin = 0, end = 0;
  WindowOfAdmitted(decoding, set, begin, end);
  set.dataStart = begin;
  set.data.assign(end - begin, '\0');
  if (begin == end) return;
  if (rebuilt.temporary.empty()) {
    if (dos::DosError error = dos::CreateTemporaryBeside(RebuiltName(set), rebuilt.temporary, rebuilt.file)) {
      dos::FatalIoError(dos::FailedOn(error, RebuiltName(set)));
    }
  }
  int first = 0, last = 0;
  PartsOfRange(set, begin, end, first, last);
  rebuilt.failed = dos::kOk;
  std::size_t partBytes = static_cast<std::size_t>(set.linesPerPart) * kBytesPerLine;
  for (int part = first; part <= last; ++part) {
    if (static_cast<std::size_t>(part) > rebuilt.written.size() || !rebuilt.written[part - 1]) continue;
    // from - begin below is unsigned, so the window has to begin on a part boundary.
    std::size_t from = static_cast<std::size_t>(part - 1) * partBytes;
    std::size_t to = std::min(end, from + partBytes);
    ReadBack(rebuilt, from, set.data.data() + (from - begin), to - from, set);
  }
}

void WriteWindowBytes(RebuiltFile& rebuilt, const SetState& set) {
  // A failure is only stored here; WriteWindow ends the program on it.
  rebuilt.failed = dos::WriteAt(rebuilt.file, set.dataStart, set.data);
  // The disk gets to work on the window while the next one is decoded; the last one is
  // flushed next anyway.
  bool last = set.dataStart + set.data.size() >= set.size;
  if (rebuilt.failed == dos::kOk && !last) dos::StartWriteback(rebuilt.file, set.dataStart, set.data.size());
}

void WriteWindow(RebuiltFile& rebuilt, const SetState& set) {
  if (set.data.empty()) return;
  // Checked before the marking, so that no part counts as written after a failed write.
  if (rebuilt.failed != dos::kOk) StopWriting(rebuilt, rebuilt.failed, set);
  int first = 0, last = 0;
  PartsOfRange(set, set.dataStart, set.dataStart + set.data.size(), first, last);
  if (rebuilt.written.size() < static_cast<std::size_t>(last)) rebuilt.written.resize(static_cast<std::size_t>(last));
  std::fill(rebuilt.written.begin() + (first - 1), rebuilt.written.begin() + last, 1);
}

void TakeWholeSet(RebuiltFile& rebuilt, SetState& set) {
  set.dataStart = 0;
  set.data.assign(set.size, '\0');
  if (!rebuilt.temporary.empty()) ReadBack(rebuilt, 0, set.data.data(), set.size, set);
  DiscardRebuiltFile(rebuilt);
}

bool PlaceRebuiltFileAsNew(RebuiltFile& rebuilt, const SetState& set) {
  bool taken = false;
  dos::Check(dos::PlaceTemporaryFile(rebuilt.file, rebuilt.temporary, RebuiltName(set), set.stamp, taken));
  // The temporary file now has its final name, and the emptied state keeps a later
  // DiscardRebuiltFile away from it. When the name was taken, rebuilt stays usable for
  // TakeWholeSet.
  if (!taken) rebuilt = RebuiltFile{};
  return !taken;
}

void DiscardRebuiltFile(RebuiltFile& rebuilt) {
  if (rebuilt.temporary.empty()) return;
  dos::IgnoreError(dos::CloseFile(rebuilt.file), "discarded: what failed is reported");
  dos::IgnoreError(dos::DeleteFile(rebuilt.temporary), "a leftover temporary is swept as stale");
  // With temporary empty again, a second call does nothing.
  rebuilt = RebuiltFile{};
}

}  // namespace sevenplus
