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

int RunCommand(const SevenPlusRun& run) {
  // What a killed run of this program left under a temporary name here goes first.
  dos::Check(dos::RemoveStaleTemporaries(""));
  switch (KindOfCommand(run)) {
    case CommandKind::encode: return EncodeCommand(run);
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
