/*
 * Turns a command line into a COMMAND.COM run on the station, checks what comes back, and sets up
 * stamped files and folders for the tests.
 */
#include "tests/command/command_fixture.h"

#include <regex>
#include <vector>

#include "tests/support/e2e.h"

namespace command_test {

std::string ProbePath() { return e2e::TestBinDir() + "/command_probe"; }

std::string MaskBytesFree(const std::string& out) {
  // Takes in the blanks before the number, so its width is not compared; a line end must stand on
  // both sides.
  static const std::regex kFreeLine("\\r\\n *[0-9,]+ bytes free\\r\\n");
  return std::regex_replace(out, kFreeLine, "\r\n<free> bytes free\r\n");
}

e2e::RunResult CommandProcessor::Run(const std::string& line, const std::string& dir, const std::string& input) {
  // As a caller's Exec hands the line over: split at blanks.
  std::vector<std::string> args{"/C"};
  std::string word;
  // The blank added at the end flushes the last word; a run of blanks gives no empty argument, and
  // an empty line leaves /C alone.
  for (char ch : line + " ") {
    if (ch != ' ') {
      word += ch;
    } else if (!word.empty()) {
      args.push_back(word);
      word.clear();
    }
  }
  return c.Run("COMMAND.COM", {.args = args, .dir = dir, .input = input});
}

std::string CommandProcessor::Out(const std::string& line, int exitCode, const std::string& dir) {
  e2e::RunResult result = Run(line, dir);
  EXPECT_EQ(result.exitCode, exitCode) << line << "\n" << result.out << result.err;
  EXPECT_EQ(result.err, "") << line;
  return result.out;
}

void CommandProcessor::File(const std::string& below, const std::string& bytes, const std::string& time) {
  c.Write(below, bytes);
  c.SetMTime(below, time);
}

void CommandProcessor::Folder(const std::string& below, const std::string& time) {
  c.MakeDirs({below});
  c.SetMTime(below, time);
}

}  // namespace command_test
