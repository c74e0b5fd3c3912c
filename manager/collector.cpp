#include "manager/collector.h"

#include "base/text.h"
#include "common/blockline.h"
#include "manager/banner.h"
#include "manager/collector_rules.h"
#include "manager/decode.h"
#include "manager/error_files.h"
#include "manager/message.h"
#include "manager/recovery.h"
#include "manager/run_record.h"
#include "manager/station_lock.h"
#include "manager/text_line.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "platform/dos/shared_file.h"
#include "platform/sevenplus/names.h"

namespace manager {

namespace {

constexpr int kMaxPartCount = 255;  // the largest value of the 8-bit part count

// What the header phase and the block phase find out about one message.
struct MessageInHand {
  std::string sender;
  bool tooManyParts = false;  // a "go_7+" count the part count field cannot hold
};

void ResetMessage(RunState& run, MessageInHand& message) {
  run.reportName.clear();
  run.destination.clear();
  run.titlePrefix.clear();
  run.receivedName.clear();
  message = MessageInHand{};
  run.partCount = 0;
  run.toAuto7p = false;
  run.corMode = false;
}

void ReadHeaderLine(RunState& run, MessageInHand& message) {
  const std::string& line = run.line;
  if (IsHeaderLine(line)) message.sender = SenderFromHeader(line);
  if (IsAuto7pMarker(line)) {
    run.toAuto7p = true;
    message.sender = "AUTO7P";
    run.titlePrefix = TitlePrefixFromMarker(line, run.release->lineMax);
  }
  if (IsRouteLine(line)) {
    run.destination = AnswerDestination(message.sender, BbsFromRouteLine(line), run.release->lineMax);
  }
}

void ReadStartLine(RunState& run, MessageInHand& message) {
  if (IsTextStart(run.line)) run.receivedName = NameFromTextStart(run.line);
  if (IsPartStart(run.line)) {
    int count = PartCountFromStart(run.line);
    if (run.release->checksNumberRanges) {
      message.tooManyParts = count > kMaxPartCount;
      run.partCount = message.tooManyParts ? 0 : count;
    } else {
      run.partCount = count % (kMaxPartCount + 1);
    }
  }
}

// Any entry of that name, in any letter case, is present, or a saved part of it waits:
// nothing is renamed onto it.
bool PresentInManagerDir(const RunState& run, const std::string& name) {
  if (!WaitingPart(run, name).empty()) return true;
  dos::SearchRec found;
  return dos::FindFirst(name, dos::kReadOnly | dos::kHidden | dos::kSystemFile | dos::kDirectory | dos::kArchive,
                        found) == dos::kOk;
}

// A set that waits for its correction file takes nothing else.
bool Refused(const RunState& run, const std::string& name) {
  return !IsCorrectionFileName(name) && dos::FileExists(MetafileOfSet(name, run.release->lineMax));
}

// A received name with a drive or directory part passes without a word; any other name that
// is refused is named on the console, control characters shown as "?".
void ShowRefusedName(const std::string& name) {
  if (name.empty() || name.find_first_of(":\\/") != std::string::npos) return;
  std::string shown = name;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '?';
  }
  dos::WriteOutLine("***** " + shown + "...Bad name, refused !");
}

// The part in hand is there already, byte for byte: a run cut short by a kill saved it, and
// this one goes on with it.
bool SavedBefore(const RunState& run, const std::string& name) {
  std::string waiting = WaitingPart(run, name);
  const std::string& savedName = waiting.empty() ? name : waiting;
  std::string saved, inHand;
  return dos::FileExists(savedName) && dos::ReadWholeFile(savedName, saved) == dos::kOk &&
         dos::ReadWholeFile(kBlockInHand, inHand) == dos::kOk && saved == inHand;
}

// The part is saved: its message is handled before the decode starts, which its own record
// covers.
void DecodeSaved(RunState& run, const ManagerConfig& config, dos::DosFile& incoming) {
  run.blockFileGone = true;
  RecordProgress(run, incoming);
  dos::WriteOut("Save ...");
  DecodeSet(run, config, run.receivedName);
}

// A run cut short may have saved several parts past its last progress record, and the rerun
// reads their messages again: a decode at the first of them takes the later ones too, whose
// messages then find them gone. Such a part is not saved again (it would wait for ever), and
// the run goes on as the run cut short did.
bool TakenByReplayedDecode(const RunState& run, const std::string& name) {
  std::string base = base::TextBefore(name, ".");
  return run.partCount > 1 && sevenplus::IsFileOfSet(name, base, run.partCount) &&
         dos::HoldsNameIgnoringCase(run.replayedSets, base);
}

void SaveAndDecode(RunState& run, const ManagerConfig& config, dos::DosFile& incoming) {
  dos::WriteOut("***** " + run.receivedName + "...");
  if (SavedBefore(run, run.receivedName)) {
    dos::Check(dos::DeleteFile(kBlockInHand));
    size_t decodedBefore = run.decodedSets.size();
    DecodeSaved(run, config, incoming);
    if (run.decodedSets.size() > decodedBefore) run.replayedSets.push_back(run.decodedSets.back());
    return;
  }
  if (TakenByReplayedDecode(run, run.receivedName)) {
    dos::Check(dos::DeleteFile(kBlockInHand));
    run.blockFileGone = true;
    RecordProgress(run, incoming);
    dos::WriteOutLine("Save ...Wait ...");
    return;
  }
  if (PresentInManagerDir(run, run.receivedName)) {
    dos::WriteOutLine("Already exist !");
    return;
  }
  if (Refused(run, run.receivedName)) {
    dos::WriteOutLine("Refuse !");
    return;
  }
  // On the disk, with the parts after it, before anything it came from is deleted or passed.
  SavePartLater(run, kBlockInHand, run.receivedName);
  NoteSavedPart(run, run.receivedName);
  DecodeSaved(run, config, incoming);
}

// The lines that no header rule takes are passed over where they lie in the read-ahead: most
// of an incoming file is the text of bulletins.
void PassPlainHeaderLines(dos::DosFile& incoming) {
  while (true) {
    std::string_view ahead = dos::ReadAhead(incoming);
    size_t plain = PlainHeaderLines(ahead);
    dos::TakeReadAhead(incoming, plain);
    if (plain == 0 || plain < ahead.size()) return;
  }
}

void FlushBlockInHand() {
  dos::DosFile block;
  dos::Check(dos::OpenFile(kBlockInHand, dos::OpenMode::Read, block));
  dos::Check(dos::CloseFileDurably(block));
}

bool IsMissing(int error) { return error == dos::kFileNotFound || error == dos::kPathNotFound; }

bool IncomingFilePresent(const std::string& path) {
  dos::DosFile probe;
  int error = dos::OpenFile(path, dos::OpenMode::Read, probe);
  if (IsMissing(error)) return false;
  dos::Check(error);
  return true;
}

}  // namespace

void CollectMessage(RunState& run, const ManagerConfig& config, dos::DosFile& incoming) {
  MessageInHand message;
  ResetMessage(run, message);
  // A message without a block leaves no block file behind: once one was deleted, the next
  // such messages need not make and delete it again.
  dos::DosFile block;
  if (!run.blockFileGone) dos::Check(dos::CreateFile(kBlockInHand, block));

  bool atEnd = false;
  do {
    PassPlainHeaderLines(incoming);
    common::ReadTextLine(incoming, run.line, run.release->lineMax);
    ReadHeaderLine(run, message);
    atEnd = common::AtEndOfBlockFile(incoming);
  } while (!EndsHeader(run.line) && !atEnd);
  bool noBlock = base::StartsWith(run.line, "/EX") || atEnd;
  if (noBlock && run.blockFileGone) return;
  if (run.blockFileGone) dos::Check(dos::CreateFile(kBlockInHand, block));
  run.blockFileGone = false;
  dos::Check(dos::WriteLine(block, run.destination));
  if (noBlock) {
    dos::Check(dos::CloseFile(block));
    dos::Check(dos::DeleteFile(kBlockInHand));
    run.blockFileGone = true;
    return;
  }

  ReadStartLine(run, message);
  dos::Check(dos::WriteLine(block, run.line));
  do {
    common::ReadTextLine(incoming, run.line, run.release->lineMax);
    if (IsReportLine(run.line)) run.reportName = ReportNameFromLine(run.line);
    dos::Check(dos::WriteLine(block, run.line));
    atEnd = common::AtEndOfBlockFile(incoming);
  } while (!EndsBlock(run.line) && !atEnd);
  // On the disk before the incoming file it came from is deleted: a part with the others
  // saved (SavedPartsToDisk), an error report before it is answered.
  dos::Check(dos::CloseFile(block));

  if (MarksIncomplete(run.line)) return;
  if (run.receivedName.empty()) run.receivedName = NameFromStopLine(run.line, run.release->lineMax);
  if (run.toAuto7p) run.titlePrefix = TitlePrefixBeforeName(run.titlePrefix, run.receivedName);
  if (!IsPlainName(run.receivedName) || !IsReceivedKindName(run.receivedName)) {
    ShowRefusedName(run.receivedName);
    return;
  }
  if (message.tooManyParts) return;
  if (IsErrorFileName(run.receivedName)) {
    FlushBlockInHand();
    SavedPartsToDisk(run);
    ForgetSetTallies(run);
    uint64_t importBefore = ImportFileSize(run);
    AnswerErrorReport(run, config);
    // Before the answer's commit, which comes after the message.
    if (run.answeredReport) RecordPendingProgress(run, incoming, importBefore);
    return;
  }
  if (IsCorrectionFileName(run.receivedName) &&
      !dos::FileExists(MetafileOfCorrection(run.receivedName, run.release->lineMax))) {
    return;
  }
  SaveAndDecode(run, config, incoming);
}

void ExtractMessages(RunState& run, const ManagerConfig& config, const std::string& incomingPath) {
  if (incomingPath.empty()) return;  // no file named: nothing came
  std::string path = base::UpperCase(incomingPath);
  if (!base::Contains(path, ":\\") && !base::StartsWith(path, "\\")) path = run.startDir + "\\" + path;
  // Only a missing file means that nothing came; any other failure to read it is an error.
  // Without one, what runs cut short left in the manager directory is still finished.
  bool present = IncomingFilePresent(path);
  if (!present && !dos::DirectoryExists(kManagerDir)) return;
  EnterManagerDir(run);
  HoldStation(run);
  // The host appends to the incoming file under its lock: it waits until the file is read and
  // deleted, and then starts a new one.
  dos::SharedFile incoming;
  int error = present ? dos::LockSharedFile(path, false, incoming) : dos::kFileNotFound;
  if (!IsMissing(error)) {
    dos::Check(error);
    dos::WriteOutLine(BannerLine(run));
    dos::WriteOutLine("");
    dos::WriteOutLine("Search for 7+ Files in " + path + " ...");
    dos::WriteOutLine("");
  }
  FinishCutShortWork(run, config);
  if (IsMissing(error)) {
    ClearProgressRecord(run);  // of an incoming file that is gone
    DecodeWaitingSets(run, config);
    ChangeToStartDir(run);
    return;
  }
  // A run of this incoming file that a kill cut short handled its messages up to here.
  ResumeIncoming(run, path, incoming.file);
  while (!common::AtEndOfBlockFile(incoming.file)) {
    CollectMessage(run, config, incoming.file);
    // The host may wait for the import file: it is free again after each message.
    CommitMessages(run);
    // An answer is sent once, also after a power cut.
    if (run.answeredReport) {
      RecordProgress(run, incoming.file);
      FlushProgressRecord(run);
    }
    run.answeredReport = false;
  }
  SavedPartsToDisk(run);
  DecodeWaitingSets(run, config);
  dos::Check(dos::DeleteSharedFile(incoming));
  ClearProgressRecord(run);
  ChangeToStartDir(run);
}

}  // namespace manager
