// The program-wide state of one KAMBU run: start-up, the request, sending and queueing, and the
// message in hand while incoming messages are collected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/word_hash.h"
#include "common/import_file.h"
#include "manager/release.h"
#include "platform/dos/durable.h"
#include "platform/dos/shared_file.h"

namespace manager {

// Declared maxima of the run's texts; the line buffer and most fields keep the release's
// lineMax.
constexpr size_t kSenderMax = 10;  // characters of a request header taken as the sender
constexpr size_t kCreditMax = 255;

// The part files that a search pattern of a set found in the manager directory, kept while
// nothing but saved parts changes the directory, so that a set's next part is counted
// without listing the directory again.
struct SetTally {
  std::string pattern;
  int count = 0;
};

// How far the incoming file at path is handled: its messages up to offset, whose bytes give
// hash, which is fed as the file is read. The progress record (KAMBU.POS) in the manager
// directory keeps it for a rerun; it stays open for the run and is written in place, in turn
// into one of its two slots (sequence counts the writes).
struct IncomingProgress {
  std::string path;
  uint64_t offset = 0;  // where the last record stands, with the hash of the bytes up to there
  uint64_t recordedHash = 0;
  base::WordHash hash;
  uint64_t sequence = 0;
  dos::DosFile record;
  // Saved parts that wait under temporary names for one flush of them all and their renames,
  // and the record that waits for that: no record passes a part that a power cut may take.
  dos::FileBatch savedParts;
  bool recordDue = false;
  uint64_t dueOffset = 0;
  uint64_t dueHash = 0;
};

struct RunState {
  const Release* release = &kRelease27;  // the main picks its release

  // Start-up.
  std::string startDir;     // "C:\BBS": current drive and directory at start-up
  std::string importPath;   // startDir + "\BRAVLIN.IN"
  std::string argument;     // first command-line argument, upper-cased
  std::string requestPath;  // argument as a full path, fixed at start-up against startDir
  std::string credit;       // unscrambled credit text

  // The request message.
  std::string sender;
  std::string title;            // upper-cased: name of the file to send, below the work directory
  std::string destination;      // "SP DEST @ ROUTE"; the answer header while collecting
  std::string infoDestination;  // header text of the INFO message
  std::string partRange;        // "a" or "a-b"
  std::string inf7Text;
  bool inf7Given = false;
  bool infoGiven = false;
  bool requestFits = true;  // no line that its messages copy would end or cut them
  bool toAuto7p = false;
  bool infoOpen = false;  // the INFO message has its first lines and still needs its "/EX"
  bool corMode = false;   // a correction file answers a received error file
  std::string line;       // the last line read from a text file

  // Sending.
  std::string partOption;   // " -r " + partRange, or empty
  std::string encoderArgs;  // command tail of the next 7PLUS.EXE run
  std::string infoMessage;  // the INFO message while it is composed; appended whole when closed

  // Queueing part files.
  int partCount = 0;  // part files queued; while collecting, the set's part count

  // The incoming message in hand.
  std::string titlePrefix;
  std::string receivedName;
  std::string reportName;
  bool blockFileGone = false;   // the block file was deleted or saved and not made again since
  bool answeredReport = false;  // the message in hand was an error report, answered
  IncomingProgress progress;
  std::vector<std::string> decodedSets;  // base names of the sets this run ran 7PLUS.EXE on
  // Of those, the sets decoded at a part that a run cut short had saved (see SaveAndDecode).
  std::vector<std::string> replayedSets;
  std::vector<SetTally> tallies;

  dos::FolderLock stationLock;  // the manager directory, held for the run
  // The import file, held from the first message of a group to their commit (CommitMessages):
  // writing a message does not change what the run is, so the hold may change under a const
  // RunState.
  mutable common::ImportFileHold importFile;
};

// A request starts from empty fields.
void ClearRequestState(RunState& run);

// Back to the start drive and directory; a failure is a run-time error.
void ChangeToStartDir(const RunState& run);

}  // namespace manager
