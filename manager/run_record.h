// What an EXTRACT has finished, kept in the manager directory for a rerun after a kill: the
// decode in hand (KAMBU.DEC, while 7PLUS.EXE runs and its outcome is reported) and how far
// the incoming file is handled (KAMBU.POS). The decode record is written under a temporary
// name, flushed and renamed into place; the progress record is rewritten in place, into two
// slots in turn, each with a check of its own, so that a write cut short leaves the slot before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manager/run_state.h"
#include "platform/dos/file.h"

namespace manager {

constexpr const char* kDecodeRecord = "KAMBU.DEC";
constexpr const char* kProgressRecord = "KAMBU.POS";

// The decode of the set of name (the saved part or correction file), with the message fields
// its answers need, the files of its base name that were there before it and, once 7PLUS.EXE
// decoded the set, the files it made, which go into the convert directory, and the size of
// the import file before their reports.
struct DecodeInHand {
  std::string name;
  std::vector<std::string> before;
  std::vector<std::string> made;
  uint64_t importSize = 0;
};

// In the current directory, the manager directory.
void RecordDecode(const RunState& run, const DecodeInHand& decode);
// False when no decode was cut short; else the record, with run.partCount, run.destination,
// run.titlePrefix and run.toAuto7p as they were.
bool ReadDecodeRecord(RunState& run, DecodeInHand& decode);
void ClearDecodeRecord();

// Where an EXTRACT of the same incoming file was cut short: the offset when the record names
// this path and the file's bytes up to it are the same, else 0. The incoming file is put
// there, and from there on run.progress follows what is read of it.
void ResumeIncoming(RunState& run, const std::string& path, dos::DosFile& incoming);
// The messages of the incoming file up to its position are handled: records it. The record
// reaches the disk with the next FlushProgressRecord (or a later flush of the file system): a
// lost record only makes a rerun handle its messages again.
void RecordProgress(RunState& run, dos::DosFile& incoming);
// The same, flushed, for an answer whose messages are appended and not yet committed:
// importBefore is the import file's size before them. A rerun after a kill goes on after the
// answer's message when the import file is longer than that, and reads the message again when
// it is not.
void RecordPendingProgress(RunState& run, dos::DosFile& incoming, uint64_t importBefore);
void FlushProgressRecord(RunState& run);
// The file block (written and closed) is saved as the part name of the current directory: it
// waits under a temporary name, and it takes its name with the next FlushProgressRecord or
// SavedPartsToDisk. Until then no progress is recorded, so that a rerun after a kill or a
// power cut reads its message again.
void SavePartLater(RunState& run, const std::string& block, const std::string& name);
// The temporary name of the saved part of that name (in any letter case) that waits; "" when
// none does.
std::string WaitingPart(const RunState& run, const std::string& name);
// The saved parts to the disk (one flush for their bytes), each renamed to its name, their
// folder to the disk, then the progress record that waited for them.
void SavedPartsToDisk(RunState& run);
void ClearProgressRecord(RunState& run);

}  // namespace manager
