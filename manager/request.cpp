#include "manager/request.h"

#include "base/text.h"
#include "common/blockline.h"
#include "common/import_file.h"
#include "manager/text_line.h"
#include "platform/dos/error.h"
#include "platform/dos/program.h"

namespace manager {

namespace {

// The texts taken from a request line are copied with this length in both releases.
constexpr long kRequestFieldMax = 80;

// "The text from position k on", here after a keyword found at position at.
std::string TextAfterKeyword(const std::string& line, long at, long skip) {
  return base::TextFrom(line, at + skip, kRequestFieldMax);
}

void ReadDestinationLine(RunState& run) {
  if (!base::Contains(run.line, run.release->destinationKeyword)) return;
  run.destination = TextAfterKeyword(run.line, base::PositionOf(run.line, "TO"), 3);
  run.infoDestination = run.destination;
  if (base::Contains(run.destination, "AUTO7P")) run.toAuto7p = true;
}

void ReadPartLine(RunState& run) {
  const std::string& line = run.line;
  if (base::Contains(line, "PART ") && !run.inf7Given && !run.infoGiven) {
    run.partRange = TextAfterKeyword(line, base::PositionOf(line, "PART"), 5);
  }
}

// The optional lines, expected in the order PART, INF7, INFO; the checks run in this order.
void ReadOptionalLine(RunState& run) {
  const std::string& line = run.line;
  ReadPartLine(run);
  if (base::Contains(line, "INF7 ") && !run.inf7Given) {
    run.inf7Given = true;
    run.inf7Text = TextAfterKeyword(line, base::PositionOf(line, "INF7"), 5);
  }
  if (base::Contains(line, "INFO")) {
    run.infoGiven = true;
    if (base::Contains(line, "TO S")) run.infoDestination = TextAfterKeyword(line, base::PositionOf(line, "TO"), 3);
  }
}

// The title and the body lines go into the manager's messages (the INFO text as it stands, the
// rest upper-cased): none may end or cut a message in the host import file.
void NoteFit(RunState& run) {
  run.requestFits =
      run.requestFits && common::FitsImportMessage(run.line) && common::FitsImportMessage(base::UpperCase(run.line));
}

}  // namespace

void NextBodyLine(RunState& run, dos::DosFile& file) {
  do {
    common::ReadTextLineToMark(file, run.line, run.release->lineMax);
    NoteFit(run);
    run.line = base::UpperCase(run.line);
  } while (run.line.empty() && !common::AtEndOfBlockFile(file));
}

void ParseRequest(RunState& run, const std::string& path) {
  dos::DosFile file;
  if (dos::OpenFile(path, dos::OpenMode::Read, file) != dos::kOk) dos::Halt(0);
  common::ReadTextLineToMark(file, run.line, run.release->lineMax);
  run.sender = base::TextFrom(run.line, base::PositionOf(run.line, "<") + 2, kSenderMax);
  common::ReadTextLineToMark(file, run.line, run.release->lineMax);
  NoteFit(run);
  run.title = base::UpperCase(run.line);
  NextBodyLine(run, file);
  ReadDestinationLine(run);
  if (run.release->readsInfoLines) {
    do {
      NextBodyLine(run, file);
      ReadOptionalLine(run);
    } while (!common::AtEndOfBlockFile(file));
  } else {
    NextBodyLine(run, file);
    ReadPartLine(run);
  }
}

bool SenderIsSysOp(const RunState& run, const ManagerConfig& config) {
  return !config.call.empty() && run.sender == config.call;
}

}  // namespace manager
