#include "manager/decode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/text.h"
#include "manager/banner.h"
#include "manager/collector_rules.h"
#include "manager/error_files.h"
#include "manager/message.h"
#include "manager/run_encoder.h"
#include "manager/run_record.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/machine.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/names.h"

namespace manager {

namespace {

// The part files of name's set in the current directory, as the 8-bit counter counts them.
// A pattern counted earlier in the run is not listed again (see SetTally).
uint8_t CountSetFiles(RunState& run, const std::string& name, int partCount) {
  std::string pattern = base::TextFrom(name, 1, base::PositionOf(name, ".")) + (partCount == 1 ? "7PL" : "*");
  for (const SetTally& tally : run.tallies) {
    if (tally.pattern == pattern) return static_cast<uint8_t>(tally.count);
  }
  int count = 0;
  dos::SearchRec found;
  for (int result = dos::FindFirst(pattern, dos::kArchive, found); result == dos::kOk; result = dos::FindNext(found)) {
    ++count;
  }
  // Saved parts that wait for their names count as the files they become.
  for (const dos::BatchFile& part : run.progress.savedParts.files) count += dos::MatchesPattern(part.dosPath, pattern);
  run.tallies.push_back({pattern, count});
  return static_cast<uint8_t>(count);
}

// The error report that 7PLUS.EXE writes for the set base when it does not decode is base +
// ".ERR", beside the metafile base + ".7MF". Only one that this decode wrote goes back: a
// decoded file of that name, or one that was there before, is none of its answers.
struct ReportBefore {
  bool present = false;
  std::string bytes;
};

ReportBefore ReportOfSetBefore(const std::string& base) {
  ReportBefore before;
  before.present = dos::ReadWholeFile(base + ".ERR", before.bytes) == dos::kOk;
  return before;
}

bool DecodeWroteReport(const std::string& base, const ReportBefore& before) {
  std::string bytes;
  if (!dos::FileExists(base + ".7MF") || dos::ReadWholeFile(base + ".ERR", bytes) != dos::kOk) return false;
  return !before.present || bytes != before.bytes;
}

// The search gives host names as stored; DOS gives them in upper case, and so they are judged.
bool IsReportName(const std::string& fileName, const std::string& base) {
  return dos::SameNameIgnoringCase(fileName, base + ".ERR");
}

void WriteDecodeReport(const RunState& run, const ManagerConfig& config, const std::string& firstLine,
                       const std::string& secondLine) {
  std::string message = MessageStart("SP " + config.call + " < KAMBU", "KAMBU Report.");
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, firstLine);
  if (!secondLine.empty()) common::AddMessageLine(message, secondLine);
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

// To the station that sent the set, which an AUTO7P exchange does not ask for.
void WriteAcknowledgement(const RunState& run, const ManagerConfig& config, const std::string& fileName) {
  if (base::Contains(run.destination, "AUTO7P") || !HasAddressee(run, fileName, "not acknowledged")) return;
  std::string message = MessageStart(run.destination + " < " + config.call, "ACK: " + fileName);
  common::AddMessageLine(message, BannerLine(run));
  common::AddMessageLine(message, "");
  common::AddMessageLine(message, "Decoding successfull " + fileName + " in " + config.call + "_PMS");
  common::AddMessageLine(message, "/EX");
  AppendToImportFile(run, message);
}

// movedBefore: a run cut short by a kill moved it, and its reports were never committed.
void MoveToConvert(const RunState& run, const ManagerConfig& config, const std::string& fileName,
                   bool movedBefore = false) {
  std::string target = "CONVERT\\" + fileName;
  if (!movedBefore && dos::FileExists(target)) {
    WriteDecodeReport(run, config, "The file " + fileName + " already exists in the CONVERT directory.", "");
  } else {
    if (!movedBefore) dos::Check(dos::RenameFileDurably(fileName, target));
    WriteDecodeReport(run, config, "Decoding successfull " + fileName, "File is move in \\KAMBU\\CONVERT");
  }
  if (run.release->acknowledgesDecode) WriteAcknowledgement(run, config, fileName);
  if (run.release->setsScrollLock) SetScrollLock();
}

// The names of the files of a base in the current directory, as the search gives them: base +
// ".*", and a file of a long host name whose 8.3 name in a set's header has that base. 7PLUS.EXE
// writes a set's long name (longfilename.jpeg of the set LONGFILE), which DOS sees under an
// alias of a base of its own (LONGFI~1.JPE).
std::vector<std::string> FilesOfBase(const std::string& base) {
  std::vector<std::string> names;
  dos::SearchRec found;
  for (int result = dos::FindFirst("*.*", dos::kArchive, found); result == dos::kOk; result = dos::FindNext(found)) {
    bool longNameOfBase =
        found.hostName != found.name && dos::SameNameIgnoringCase(sevenplus::NamesForFile(found.hostName).name8, base);
    if (dos::MatchesPattern(found.name, base + ".*") || longNameOfBase) names.push_back(found.name);
  }
  return names;
}

// The files of the base name that this decode made, other than the set's own: its decoded file.
std::vector<std::string> NewFilesOfBase(const std::string& base, int partCount,
                                        const std::vector<std::string>& before) {
  std::vector<std::string> made;
  for (const std::string& fileName : FilesOfBase(base)) {
    bool ofSet = sevenplus::IsFileOfSet(fileName, base, partCount);
    if (!ofSet && !dos::HoldsNameIgnoringCase(before, fileName)) made.push_back(fileName);
  }
  return made;
}

void ReportWaiting(const RunState& run, const ManagerConfig& config, const std::string& fileName) {
  WriteDecodeReport(run, config, "The file " + fileName + " was not decoded, one of its name is waiting in \\KAMBU",
                    "");
  if (run.release->setsScrollLock) SetScrollLock();
}

// A decoder that failed or was killed decoded nothing, whatever it left: the set stays for the
// next run, and what it wrote of the decoded name goes (our 7PLUS.EXE writes none; another
// program may write in place).
void ReportDecodeFailed(const RunState& run, const ManagerConfig& config, const std::string& name,
                        const std::vector<std::string>& made, int exitCode) {
  for (const std::string& fileName : made) dos::Check(dos::DeleteFile(fileName));
  WriteDecodeReport(
      run, config,
      "The set of " + name + " was not decoded, 7PLUS.EXE failed (exit code " + std::to_string(exitCode) + ").",
      "Its files wait in \\KAMBU for the next EXTRACT.");
  if (run.release->setsScrollLock) SetScrollLock();
}

// Without a decoder the set's files stay where they are, for a later EXTRACT.
void ReportDecoderMissing(const RunState& run, const ManagerConfig& config, const std::string& base,
                          const EncoderOutcome& outcome) {
  std::string text = EncoderMissingText(outcome) + ", the set " + base + " waits in \\KAMBU for a later EXTRACT.";
  dos::WriteOutLine(text);
  WriteDecodeReport(run, config, text, "");
}

// 7PLUS.EXE on the set of decode.name and what its outcome asks for. decode.before: the files
// of the base name that were there before the decode, which are none of its own.
void RunDecoder(RunState& run, const ManagerConfig& config, DecodeInHand& decode) {
  const std::string& name = decode.name;
  const std::vector<std::string>& before = decode.before;
  std::string base = base::TextBefore(name, ".");
  run.decodedSets.push_back(base);
  // Only a correction file: a part named alone (NAME.P02 -k) would have 7PLUS.EXE encode it.
  bool byOwnName = run.release->decodesCorrectionByName && run.partCount == 0 && IsCorrectionFileName(name);
  run.encoderArgs = base::Cut((byOwnName ? name : base) + " -k", run.release->lineMax);
  ReportBefore reportBefore = ReportOfSetBefore(base);
  EncoderOutcome outcome = RunEncoderFromPath(run);
  if (!EncoderMissingText(outcome).empty()) {
    ReportDecoderMissing(run, config, base, outcome);
    return;
  }
  // 7PLUS.EXE overwrites no file: with one of the decoded name waiting here it leaves the set
  // as it came, neither decoded (its files gone) nor failed (an error report of this decode).
  bool reportWritten = DecodeWroteReport(base, reportBefore);
  bool setLeft = dos::FileExists(name) && !reportWritten;
  // The decoded file is the one of the base name that this run made, whatever its extension:
  // no file of the set itself, and none that was there before. Only a decoder that ended with
  // 0 decoded anything.
  std::vector<std::string> made = NewFilesOfBase(base, run.partCount, before);
  bool decoded = outcome.exitCode == 0;
  if (!decoded && !reportWritten && outcome.exitCode != sevenplus::kExitFileExists) {
    ReportDecodeFailed(run, config, name, made, outcome.exitCode);
    return;
  }
  // What is moved is on record: a rerun after a kill reports what it finds moved.
  if (decoded && !made.empty()) {
    decode.made = made;
    decode.importSize = ImportFileSize(run);
    RecordDecode(run, decode);
  }
  for (const std::string& fileName : FilesOfBase(base)) {
    if (reportWritten && IsReportName(fileName, base)) SendErrorFile(run, config, fileName);
    if (sevenplus::IsFileOfSet(fileName, base, run.partCount)) continue;
    if (!dos::HoldsNameIgnoringCase(made, fileName)) {
      if (setLeft || !decoded) ReportWaiting(run, config, fileName);
    } else if (decoded) {
      MoveToConvert(run, config, fileName);
    } else {
      dos::Check(dos::DeleteFile(fileName));
    }
  }
}

// The set's file that 7PLUS.EXE -k removes last: while it is there, the decode is not done.
std::string LastFileOfSet(const std::string& name, int partCount) {
  std::string base = base::TextBefore(name, ".");
  if (partCount == 0) return name;
  return base + (partCount == 1 ? ".7PL" : ".P01");
}

}  // namespace

bool SetComplete(RunState& run, const std::string& name) {
  return run.partCount == 0 || CountSetFiles(run, name, run.partCount) == run.partCount;
}

void DecodeSet(RunState& run, const ManagerConfig& config, const std::string& name) {
  if (!SetComplete(run, name)) {
    dos::WriteOutLine("Wait ...");
    return;
  }
  dos::WriteOutLine("Decode...");
  ForgetSetTallies(run);
  // The decode deletes the parts: the messages they came from are not handled again.
  FlushProgressRecord(run);
  // A kill from here on leaves the record, by which the next EXTRACT finishes the decode.
  DecodeInHand decode{name, FilesOfBase(base::TextBefore(name, ".")), {}};
  RecordDecode(run, decode);
  RunDecoder(run, config, decode);
  CommitMessages(run);
  ClearDecodeRecord();
}

void ResumeDecode(RunState& run, const ManagerConfig& config) {
  DecodeInHand decode;
  if (!ReadDecodeRecord(run, decode)) return;
  ForgetSetTallies(run);
  dos::WriteOut("***** " + decode.name + "...Cut short ...");
  std::string base = base::TextBefore(decode.name, ".");
  if (!decode.made.empty()) {
    dos::WriteOutLine("Move...");
    std::string reported = ImportTextSince(run, decode.importSize);
    for (const std::string& fileName : decode.made) {
      if (dos::FileExists(fileName)) {
        MoveToConvert(run, config, fileName);
      } else if (dos::FileExists("CONVERT\\" + fileName) &&
                 !base::Contains(reported, "Decoding successfull " + fileName + "\r\n")) {
        MoveToConvert(run, config, fileName, true);
      }
    }
  } else if (dos::FileExists(base + ".ERR") && dos::FileExists(base + ".7MF") &&
             !dos::HoldsNameIgnoringCase(decode.before, base + ".ERR")) {
    // 7PLUS.EXE had written the set's error report: it goes back now.
    dos::WriteOutLine("Send ERR...");
    SendErrorFile(run, config, base + ".ERR");
  } else if (dos::FileExists(LastFileOfSet(decode.name, run.partCount))) {
    dos::WriteOutLine("Decode...");
    RunDecoder(run, config, decode);
  } else {
    // 7PLUS.EXE was done: its decoded file waits to be moved.
    dos::WriteOutLine("Move...");
    for (const std::string& fileName : NewFilesOfBase(base, run.partCount, decode.before)) {
      MoveToConvert(run, config, fileName);
    }
  }
  CommitMessages(run);
  ClearDecodeRecord();
}

void NoteSavedPart(RunState& run, const std::string& name) {
  // DOS drops the dots that end a name; such a rare name is simply counted afresh.
  if (name.back() == '.') {
    ForgetSetTallies(run);
    return;
  }
  for (SetTally& tally : run.tallies) {
    if (dos::MatchesPattern(name, tally.pattern)) ++tally.count;
  }
}

void ForgetSetTallies(RunState& run) { run.tallies.clear(); }

void SetScrollLock() { dos::SetScrollLock(true); }

}  // namespace manager
