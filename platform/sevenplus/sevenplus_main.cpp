// 7PLUS.EXE: encodes files into 7plus parts, decodes sets of parts, answers error reports
// with correction files and applies correction files, in the 7plus file format.

#include "platform/dos/dos.h"
#include "platform/dos/durable.h"
#include "platform/sevenplus/arguments.h"
#include "platform/sevenplus/correctcommand.h"
#include "platform/sevenplus/decodecommand.h"
#include "platform/sevenplus/encodecommand.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/reportcommand.h"

namespace sevenplus {

namespace {

// An encode that writes a few files into a large folder finds their names without a listing
// of it, which would cost more than the rest of its run: it removes what a killed run left
// where it lists the folder (dos::RemoveStaleTemporariesIfListed), a small one first, a large
// one after a lookup that listed it; else the next decode, correction or answer there does.
int EncodeRemovingStaleTemporaries(const SevenPlusRun& run) {
  dos::Check(dos::RemoveStaleTemporariesIfListed(""));
  int exitCode = EncodeCommand(run);
  dos::IgnoreError(dos::RemoveStaleTemporariesIfListed(""), "the leftovers wait for the next run that lists here");
  return exitCode;
}

}  // namespace

int RunCommand(const SevenPlusRun& run) {
  CommandKind kind = KindOfCommand(run);
  // What a killed run of this program left under a temporary name here goes first.
  if (kind != CommandKind::encode) dos::Check(dos::RemoveStaleTemporaries(""));
  switch (kind) {
    case CommandKind::encode: return EncodeRemovingStaleTemporaries(run);
    case CommandKind::decode: return DecodeCommand(run);
    case CommandKind::applyCorrection: return CorrectCommand(run, run.name);
    case CommandKind::buildCorrection: return ReportCommand(run);
  }
  return kExitBadCommand;
}

}  // namespace sevenplus

int main(int argc, char** argv) {
  dos::Startup(argc, argv, sevenplus::kSevenPlusCard);
  if (dos::ParamCount() == 0) {
    sevenplus::ShowUsage();
    dos::Halt(sevenplus::kExitBadCommand);
  }
  sevenplus::SevenPlusRun run;
  std::string problem;
  if (!sevenplus::ReadCommand(run, problem)) {
    dos::WriteOutLine(problem);
    dos::Halt(sevenplus::kExitBadCommand);
  }
  dos::Halt(sevenplus::RunCommand(run));
}
