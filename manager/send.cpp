#include "manager/send.h"

#include <string>
#include <string_view>

#include "common/find_program.h"
#include "common/text.h"
#include "manager/encoder.h"
#include "manager/file_exists.h"
#include "manager/import_file.h"
#include "manager/info_message.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace {

bool IsDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The characters that 7PLUS.EXE turns into "_" when it names the part files, as it does every
// byte outside 20h to 7Eh.
constexpr std::string_view kRenamedByEncoder = " <>=,';:*?&[]{}|^()/.\\\"~+@";

// The part files are found by the file's name up to its dot, but the encoder names them after
// the name cut to 8.3 at its last dot, with some characters renamed. A name that does not come
// through unchanged would leave its parts unsent in the temporary directory, there to go out
// with a later file of their name.
bool EncoderKeepsBaseName(const std::string& fileName) {
  size_t dot = fileName.find('.');
  std::string base = fileName.substr(0, dot);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string::npos && fileName.find('.', dot + 1) != std::string::npos) return false;
  for (char c : base) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || kRenamedByEncoder.find(c) != std::string_view::npos) return false;
  }
  return true;
}

// A title names a file below the work directory: no drive, no way up, no blank that would
// split the encoder's command tail, and a name whose parts the encoder names after it.
bool NamesWorkDirFile(const std::string& title) {
  if (Contains(title, ":") || Contains(title, " ")) return false;
  std::string rest = title;
  while (!rest.empty()) {
    size_t cut = rest.find_first_of("\\/");
    std::string part = rest.substr(0, cut);
    if (part == "..") return false;
    rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
  }
  std::string directory, fileName;
  dos::SplitLastName(title, directory, fileName);
  return EncoderKeepsBaseName(fileName);
}

// The PART selection "a" or "a-b" (blanks after it do no harm); anything else would reach the
// encoder as further switches.
bool IsPartRange(const std::string& partRange) {
  std::string range = partRange.substr(0, partRange.find_last_not_of(' ') + 1);
  if (range.empty()) return partRange.empty();
  size_t dash = range.find('-');
  if (dash == std::string::npos) return IsDigits(range);
  return IsDigits(range.substr(0, dash)) && IsDigits(range.substr(dash + 1));
}

// The name that the encoder, the info file and the report see: a file name without a "." gets
// one. Only the last name counts, so that a dot of a directory does not leave the part files
// without their base name.
std::string NormalisedName(const std::string& title) {
  std::string directory, fileName;
  dos::SplitLastName(title, directory, fileName);
  return Contains(fileName, ".") ? title : title + ".";
}

// TEMP names a directory, possibly on another drive; unset, or naming none, it is a run-time
// error.
void ChangeToTempDir() {
  std::string temp = dos::GetEnv("TEMP");
  if (temp.empty()) dos::FatalIoError(dos::kPathNotFound);
  if (temp.size() >= 2 && temp[1] == ':') dos::Check(dos::ChangeDrive(temp.substr(0, 2)));
  dos::Check(dos::ChangeDir(temp));
}

// Has the encoder leave the part files in the release's directory for them, which stays the
// current directory.
void EncodeParts(const RunState& run) {
  if (!run.release->encodesInTemp) {
    dos::Check(dos::ChangeDir(kTempDir));
    dos::WriteOutLine(run.encoderArgs);
    RunEncoder(run);
    return;
  }
  std::string encoder = FindSevenPlus();
  if (!encoder.empty()) encoder = dos::FullPath(encoder);
  ChangeToTempDir();
  RunEncoderFound(encoder, run);
}

}  // namespace

void HandleSendRequest(RunState& run, const ManagerConfig& config, const std::string& title) {
  std::string name = NormalisedName(title);
  if (!NamesWorkDirFile(title) || !FileExists(config.workDir + title)) {
    WriteNameError(run, config, name);
    return;
  }
  if (run.destination.empty() || !IsPartRange(run.partRange)) {
    WriteSyntaxError(run, config);
    ChangeToStartDir(run);
    return;
  }
  run.partOption = run.partRange.empty() ? "" : Cut(" -r " + run.partRange, run.release->lineMax);
  run.encoderArgs = Cut(config.workDir + name + " -sb " + config.maxLength + run.partOption, run.release->lineMax);
  EncodeParts(run);
  if (run.infoGiven && !run.toAuto7p) AddInfoText(run, config);
  if (run.inf7Given && !run.toAuto7p) AddInfoFile(run, config, name);
  if (run.infoOpen) CloseInfoMessage(run);
  QueuePartsAndReport(run, config, name);
}
