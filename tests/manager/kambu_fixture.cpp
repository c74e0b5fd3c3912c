#include "tests/manager/kambu_fixture.h"

#include <sstream>

namespace kambu_test {

const std::string kBanner = "7Plus manager for BRAVLIN v2.7 by Q9HLP and the BRAVLIN helpers";
const char* const kClock = "2026-01-02T03:04:05";

namespace {

std::string Field(const std::string& text, size_t room) {
  std::string field(1, static_cast<char>(text.size()));
  field += text;
  field.resize(room + 1, '\0');
  return field;
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string CaseName(const std::string& what) {
  std::string name;
  bool upper = true;
  for (char c : what) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

std::string ConfigBytes(const Settings& settings) {
  return Field(settings.call, 7) + Field(settings.homeBbs, 7) + Field(settings.workDir, 40) +
         Field(settings.maxLength, 6);
}

std::vector<std::string> Messages(const std::string& importFile) {
  std::vector<std::string> messages;
  size_t start = 0;
  while (start < importFile.size()) {
    size_t end = importFile.find("\r\n/EX\r\n", start);
    end = end == std::string::npos ? importFile.size() : end + 7;
    messages.push_back(importFile.substr(start, end - start));
    start = end;
  }
  return messages;
}

std::string MaskStopStamps(const std::string& text) {
  std::string masked;
  for (const std::string& line : TextLines(text)) {
    size_t close = line.find(')');
    bool stop = line.rfind(" stop_7+.", 0) == 0 && close != std::string::npos;
    masked += (stop ? line.substr(0, close + 1) + " [stamp]" : line) + "\r\n";
  }
  return masked;
}

std::map<std::string, std::string> KambuTest::Env() const {
  return {{"DOS_DRIVE_C", drive.path()},
          {"DOS_DRIVE_T", KAMBU_TEST_ENCODER_DIR},
          {"DOS_PATH", "T:\\"},
          {"DOS_CLOCK", kClock}};
}

void KambuTest::WriteConfig() const { e2e::WriteFile(drive / "KAMBU.CFG", ConfigBytes(settings)); }

void KambuTest::WriteWorkFile(const std::string& name, const std::string& bytes) const {
  e2e::WriteFile(drive / ("SEND/" + name), bytes);
}

void KambuTest::WriteRequest(const std::string& name, const std::vector<std::string>& lines) const {
  e2e::WriteFile(drive / name, e2e::CrLf(lines));
}

e2e::RunResult KambuTest::Kambu(const std::vector<std::string>& args, const std::string& input,
                                const std::map<std::string, std::string>& envChanges) const {
  std::map<std::string, std::string> env = Env();
  for (const auto& [key, value] : envChanges) env[key] = value;
  return e2e::Start({"kambu", args, drive.path(), env, input});
}

e2e::RunResult KambuTest::KambuUnderFileSizeLimit(size_t bytes, const std::vector<std::string>& args) const {
  std::vector<std::string> launch{std::to_string(bytes), e2e::BinDir() + "/kambu"};
  launch.insert(launch.end(), args.begin(), args.end());
  return e2e::Start({e2e::TestBinDir() + "/limit_file_size", launch, drive.path(), Env(), ""});
}

std::string KambuTest::ImportFile() const { return e2e::ReadFile(drive / "BRAVLIN.IN"); }

std::map<std::string, std::string> KambuTest::Encode(const std::string& tail,
                                                     const std::map<std::string, std::string>& inputs) const {
  e2e::TempDir scratch;
  for (const auto& [name, bytes] : inputs) e2e::WriteFile(scratch / name, bytes);
  std::map<std::string, std::string> env = Env();
  env["DOS_DRIVE_R"] = scratch.path();
  e2e::Start({std::string(KAMBU_TEST_ENCODER_DIR) + "/7PLUS.EXE", SplitAtBlanks(tail), scratch.path(), env, ""});
  std::map<std::string, std::string> files;
  for (const std::string& name : e2e::ListDir(scratch.path())) {
    if (inputs.count(name) == 0) files[name] = e2e::ReadFile(scratch / name);
  }
  return files;
}

std::string KambuTest::PartMessage(const std::string& destination, const std::string& title,
                                   const std::string& partFile) const {
  std::vector<std::string> lines{"#", destination + " < " + settings.call, title};
  for (const std::string& line : TextLines(partFile)) lines.push_back(line.substr(0, 80));
  lines.insert(lines.end(), {"", "Please Send ERR-Files to " + settings.call + " @ " + settings.homeBbs, "/EX"});
  return e2e::CrLf(lines);
}

std::string KambuTest::Report(const std::string& name, const std::string& destination, const std::string& partLine,
                              int parts) const {
  return e2e::CrLf({"#", "SP " + settings.call + " < KAMBU", "Kambu Report.", kBanner, "",
                    "The file " + name + " will be sent to : " + destination, "", partLine,
                    "Number of 7+ messages : " + std::to_string(parts), "/EX"});
}

}  // namespace kambu_test
