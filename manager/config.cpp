#include "manager/config.h"

#include <string>

#include "base/text.h"
#include "manager/banner.h"
#include "platform/dos/console.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"

namespace manager {

namespace {

struct RecordField {
  size_t offset;
  size_t room;
};

// A field takes one length byte plus its room, so the offsets follow from the rooms: 0+1+7 = 8,
// 8+1+7 = 16, 16+1+40 = 57, and the last field ends at 57+1+6 = 64, the record size. A larger room
// would run into the next field.
constexpr RecordField kCallField{0, kCallMax};
constexpr RecordField kHomeBbsField{8, kHomeBbsMax};
constexpr RecordField kWorkDirField{16, kWorkDirMax};
constexpr RecordField kMaxLengthField{57, kMaxLengthMax};

void PutField(std::string& record, RecordField field, const std::string& value) {
  std::string text = base::Cut(value, field.room);
  record[field.offset] = static_cast<char>(text.size());
  record.replace(field.offset + 1, text.size(), text);
}

// A record shorter than its 64 bytes holds what it has: a field past its end is empty.
std::string GetField(const std::string& record, RecordField field) {
  if (field.offset >= record.size()) return "";
  size_t length = static_cast<unsigned char>(record[field.offset]);
  if (length > field.room) length = field.room;
  return base::TextFrom(record, static_cast<long>(field.offset) + 2, static_cast<long>(length));
}

// One answer of the set-up: a line of standard input. An empty line is an answer; the end of
// the input is none, and then nothing is stored: the host started KAMBU without a SysOp at
// the terminal, and settings made of no answers would have it go on with an empty call.
std::string Answer(const RunState& run, const char* prompt, size_t maxLength) {
  dos::WriteOut(run.release->setup.indent + std::string(prompt));
  std::string line;
  if (!dos::ReadInputLine(line)) {
    dos::WriteOutLine("");
    dos::WriteErrLine(kSetupNeedsTerminal);
    dos::Halt(kSetupWithoutAnswers);
  }
  return base::Cut(line, maxLength);
}

// Asks the four settings on the console.
void RunSetup(const RunState& run, ManagerConfig& config) {
  const Release::SetupTexts& setup = run.release->setup;
  dos::WriteOutLine("");
  dos::WriteOutLine(setup.indent + BannerLine(run));
  dos::WriteOutLine("");
  config.call = base::UpperCase(Answer(run, setup.call, kCallMax));
  config.homeBbs = base::UpperCase(Answer(run, setup.homeBbs, kHomeBbsMax));
  config.maxLength = Answer(run, setup.maxLength, kMaxLengthMax);
  dos::WriteOutLine(setup.indent + std::string(setup.workDirLine));
  config.workDir = base::UpperCase(Answer(run, setup.workDir, kWorkDirMax));
  if (config.workDir.empty() || config.workDir.back() != '\\')
    config.workDir = base::Cut(config.workDir + "\\", kWorkDirMax);
}

}  // namespace

std::string ConfigRecord(const ManagerConfig& config) {
  std::string record(kConfigRecordSize, '\0');
  PutField(record, kCallField, config.call);
  PutField(record, kHomeBbsField, config.homeBbs);
  PutField(record, kWorkDirField, config.workDir);
  PutField(record, kMaxLengthField, config.maxLength);
  return record;
}

ManagerConfig ConfigFromRecord(const std::string& record) {
  ManagerConfig config;
  config.call = GetField(record, kCallField);
  config.homeBbs = GetField(record, kHomeBbsField);
  config.workDir = GetField(record, kWorkDirField);
  config.maxLength = GetField(record, kMaxLengthField);
  return config;
}

bool LoadConfig(const RunState& run, ManagerConfig& config) {
  dos::DosFile file;
  if (dos::OpenFile(kConfigFileName, dos::OpenMode::Read, file) != dos::kOk) {
    RunSetup(run, config);
    return true;
  }
  std::string record(kConfigRecordSize, '\0');
  size_t got = 0;
  dos::Check(dos::ReadBlock(file, record.data(), record.size(), got));
  if (got < kConfigRecordSize) dos::FatalIoError(dos::kHandleEof, file.path);
  config = ConfigFromRecord(record);
  return false;
}

void WriteConfig(const ManagerConfig& config) {
  dos::DosFile file;
  dos::Check(dos::CreateFile(kConfigFileName, file));
  std::string record = ConfigRecord(config);
  dos::Check(dos::WriteBlock(file, record.data(), record.size()));
  dos::Check(dos::CloseFile(file));
}

}  // namespace manager
