/*
 * Sets up a drive on which a test runs the manager, and builds the texts its result is compared
 * with. The constructor makes the encoder reachable; a test then writes the configuration, work
 * files and a request, runs the manager and reads the import file back. Encode gets part files by
 * running the encoder directly, and PartMessage and Report wrap them in the expected messages.
 * Both read the settings, so a test changes these before it writes the configuration or builds an
 * expected text.
 */
#include "tests/manager/kambu_fixture.h"

#include "platform/dos/program.h"

namespace kambu_test {

namespace {

// The encoder's arguments as the layer splits the manager's command tail.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  dos::SplitAtBlanks(text, words);
  return words;
}

}  // namespace

std::vector<std::string> Messages(const std::string& importFile) {
  std::vector<std::string> messages;
  size_t start = 0;
  while (start < importFile.size()) {
    size_t end = importFile.find("\r\n/EX\r\n", start);
    // The mark is 7 characters long with both line ends, so a message keeps its "/EX" line and the
    // next one starts right behind it. Text after the last mark becomes a message of its own.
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
    // Only a line that begins with the stop text and holds a ")" is masked: " stop_7+. (A.P01/03)
    // xyz" becomes " stop_7+. (A.P01/03) [stamp]".
    bool stop = line.rfind(" stop_7+.", 0) == 0 && close != std::string::npos;
    masked += (stop ? line.substr(0, close + 1) + " [stamp]" : line) + "\r\n";
  }
  return masked;
}

KambuTest::KambuTest(const Release& release) : drive('C', "", release) {
  drive.Map('T', KAMBU_TEST_ENCODER_DIR);
  drive.SetEnv("DOS_PATH", "T:\\");
}

void KambuTest::WriteWorkFile(const std::string& name, const std::string& bytes) const {
  drive.Write("SEND/" + name, bytes);
}

void KambuTest::WriteRequest(const std::string& name, const std::vector<std::string>& lines) const {
  drive.Write(name, e2e::CrLf(lines));
}

e2e::RunResult KambuTest::Kambu(const std::vector<std::string>& args, const std::string& input,
                                const std::map<std::string, std::string>& envChanges) const {
  return drive.Kambu(args, input, envChanges);
}

e2e::RunResult KambuTest::KambuUnderFileSizeLimit(size_t bytes, const std::vector<std::string>& args) const {
  // The limiting program takes the byte count first, then the program to start and its arguments.
  std::vector<std::string> launch{std::to_string(bytes), e2e::BinDir() + "/" + drive.release().program};
  launch.insert(launch.end(), args.begin(), args.end());
  return drive.Run(e2e::TestBinDir() + "/limit_file_size", {.args = launch, .dir = drive.startDir()});
}

std::string KambuTest::ImportFile() const { return drive.Read("BRAVLIN.IN"); }

std::map<std::string, std::string> KambuTest::Encode(const std::string& tail,
                                                     const std::map<std::string, std::string>& inputs) const {
  // The scratch directory is drive R: beside the test's drive and the encoder's.
  e2e::Station scratch('R');
  for (const auto& [name, bytes] : inputs) scratch.Write(name, bytes);
  scratch.Run(std::string(KAMBU_TEST_ENCODER_DIR) + "/7PLUS.EXE", {.args = SplitAtBlanks(tail), .env = drive.Env()});
  std::map<std::string, std::string> files;
  for (const std::string& name : scratch.List()) {
    // Inputs are left out by name, so a file that the encoder wrote over an input would not be
    // returned.
    if (inputs.count(name) == 0) files[name] = scratch.Read(name);
  }
  return files;
}

std::string KambuTest::PartMessage(const std::string& destination, const std::string& title,
                                   const std::string& partFile) const {
  std::vector<std::string> lines{"#", destination + " < " + settings.call, title};
  // Part lines are cut to 80 characters, as the message holds them.
  for (const std::string& line : TextLines(partFile)) lines.push_back(line.substr(0, 80));
  lines.insert(lines.end(), {"", drive.release().errorFileRequest + settings.call + " @ " + settings.homeBbs, "/EX"});
  return e2e::CrLf(lines);
}

std::string KambuTest::Report(const std::string& name, const std::string& destination, const std::string& partLine,
                              int parts) const {
  return e2e::CrLf({"#", "SP " + settings.call + " < KAMBU", "Kambu Report.", Banner(), "",
                    "The file " + name + " will be sent to : " + destination, "", partLine,
                    "Number of 7+ messages : " + std::to_string(parts), "/EX"});
}

}  // namespace kambu_test
