// BRV7PSvr with the real command processor and decoder: two sets in the working directory,
// one of several parts and one combined file, are joined and decoded into the completed-files
// directory, equal to the files that were encoded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/station.h"

namespace {

using Names = std::vector<std::string>;

// Bytes of every value, in an order that no text file has.
std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

TEST(Brv7psvrJoin, SetsOfTheWorkingDirectoryAreDecodedIntoTheCompletedDirectory) {
  e2e::Station c;
  c.SetEnv("DOS_PATH", "Z:\\");
  c.SetEnv("DOS_COMSPEC", "Z:\\COMMAND.COM");
  c.MakeDirs({"WORK", "OUT"});
  const std::string photo = Bytes(5000, 7);
  const std::string note = Bytes(300, 11);
  c.Write("SRC/PHOTO.BIN", photo);
  c.Write("SRC/NOTE.BIN", note);
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"C:\\SRC\\PHOTO.BIN", "-sb", "2000"}, .dir = "WORK"}).exitCode, 0);
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"C:\\SRC\\NOTE.BIN", "-sb", "2000"}, .dir = "WORK"}).exitCode, 0);
  ASSERT_EQ(c.List("WORK"), (Names{"NOTE.7PL", "PHOTO.P01", "PHOTO.P02", "PHOTO.P03", "PHOTO.P04"}));

  e2e::RunResult result = c.Run("brv7psvr", {.args = {"-i", "C:\\WORK", "-o", "C:\\OUT"}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");  // the decoder's output went to NUL
  EXPECT_NE(result.err.find("03:04 <7PL>  Trying to decode PHOTO.P01\r\n"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("03:04 <7PL>  Trying to decode NOTE.7PL\r\n"), std::string::npos) << result.err;
  EXPECT_EQ(c.List("OUT"), (Names{"NOTE.BIN", "PHOTO.BIN"}));
  EXPECT_EQ(c.Read("OUT/PHOTO.BIN"), photo);
  EXPECT_EQ(c.Read("OUT/NOTE.BIN"), note);
}

struct JoinCase {
  const char* what;
  std::vector<std::string> partsKept;  // of PHOTO's four parts; "JUNK.P01" adds a part without a header
  std::map<std::string, std::string> env;
  std::vector<std::string> logAfterTry;  // the log lines after "Trying to decode"
  Names out;                             // the completed-files directory afterwards
};

// Every join's outcome has its log line: the decoded file, the error report of a set that does
// not decode, the decoder's exit code, a decoder not found, a command processor not started,
// and a missing working directory. The exit code stays 0.
TEST(Brv7psvrJoin, EachJoinLogsItsOutcome) {
  const JoinCase cases[] = {
      {"decoded",
       {"PHOTO.P01", "PHOTO.P02", "PHOTO.P03", "PHOTO.P04"},
       {},
       {"<7PL>  Decoded PHOTO.BIN"},
       {"PHOTO.BIN"}},
      {"a part missing",
       {"PHOTO.P01", "PHOTO.P02", "PHOTO.P04"},
       {},
       {"<7PL>  Not decoded, error report PHOTO.ERR"},
       {"PHOTO.7MF", "PHOTO.ERR"}},
      {"a part without a header", {"JUNK.P01"}, {}, {"<7PL>  Not decoded, exit code 3"}, {}},
      {"no decoder", {"PHOTO.P01"}, {{"DOS_PATH", "C:\\NOWHERE"}}, {"<7PL>  7PLUS.EXE not found, nothing decoded"}, {}},
      {"a wrong COMSPEC",
       {"PHOTO.P01"},
       {{"DOS_COMSPEC", "C:\\NOCMD.COM"}},
       {"<DOS>  Command processor C:\\NOCMD.COM not started: DOS error 2 (file not found)"},
       {}},
      {"an empty COMSPEC",
       {"PHOTO.P01"},
       {{"DOS_COMSPEC", ""}},
       {"<DOS>  Command processor not started: COMSPEC is not set"},
       {}},
  };
  for (const JoinCase& c : cases) {
    e2e::Station station;
    station.SetEnv("DOS_PATH", "Z:\\");
    station.SetEnv("DOS_COMSPEC", "Z:\\COMMAND.COM");
    station.SetEnv("DOS_CLOCK", "2026-01-02T09:05:41");
    station.MakeDirs({"WORK", "OUT", "PARTS"});
    station.Write("SRC/PHOTO.BIN", Bytes(5000, 7));
    ASSERT_EQ(station.Run("7PLUS.EXE", {.args = {"C:\\SRC\\PHOTO.BIN", "-sb", "2000"}, .dir = "PARTS"}).exitCode, 0);
    for (const std::string& part : c.partsKept) {
      station.Write("WORK/" + part, part == "JUNK.P01" ? "no header here\r\n" : station.Read("PARTS/" + part));
    }
    e2e::RunResult result = station.Run("brv7psvr", {.args = {"-i", "C:\\WORK", "-o", "C:\\OUT"}, .env = c.env});
    EXPECT_EQ(result.exitCode, 0) << c.what << result.err;
    std::string tried = "09:05 <7PL>  Trying to decode " + c.partsKept[0].substr(0, c.partsKept[0].find('.')) + ".P01";
    std::string expected = tried + "\r\n";
    for (const std::string& line : c.logAfterTry) expected += "09:05 " + line + "\r\n";
    EXPECT_TRUE(result.err.ends_with(expected)) << c.what << "\n" << result.err;
    EXPECT_EQ(station.List("OUT"), c.out) << c.what;
  }
}

// The decoder that the command processor starts reads the null device too.
TEST(Brv7psvrJoin, TheDecoderReadsTheNullDevice) {
  e2e::Station station;
  station.Map('U', STANDIN_ENCODER_DIR);
  station.SetEnv("DOS_PATH", "U:\\");
  station.SetEnv("DOS_COMSPEC", "Z:\\COMMAND.COM");
  station.MakeDirs({"WORK", "OUT"});
  station.Write("WORK/PHOTO.P01", "part\r\n");
  e2e::TempDir logDir;
  e2e::RunResult result = station.Run("brv7psvr", {.args = {"-i", "C:\\WORK", "-o", "C:\\OUT"},
                                                   .input = "y\r\n",
                                                   .env = {{"STANDIN_INPUT_LOG", logDir / "INPUT.TXT"}}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(e2e::ReadFile(logDir / "INPUT.TXT"), "NUL\n");
}

}  // namespace
