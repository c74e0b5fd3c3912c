// A run-time error names what the failed operation used: the DOS path, or the variable that
// is not set or names no folder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/manager/kambu_station.h"
#include "tests/support/case_name.h"
#include "tests/support/station.h"

namespace {

// One failing start of a program: what lies on the drive, how the program is called and the exact
// last line it must leave. Everything the program needs apart from the item under test has to be
// supplied, or an earlier error would be reported instead.
struct RunTimeErrorCase {
  const char* what;
  const char* program;
  std::vector<std::string> args;
  const char* dir;                           // start directory below the drive
  std::map<std::string, std::string> files;  // below the drive
  std::vector<std::string> dirs;             // made below the drive
  // Added to the station's own environment, and able to override it: the DOS_DRIVE_C case depends
  // on replacing the drive mapping. An empty value counts as unset, as the DOS_TEMP case shows.
  std::map<std::string, std::string> env;
  // Equals the number in the "Runtime error" text in each case below: 2 for a file not found, 3
  // for a path, 15 for a drive.
  int exitCode;
  std::string line;       // the report, the last line on the program's fatal report channel
  bool onStandardOutput;  // BRVDOS: its user reads standard output
};

// Lets GoogleTest show the description of a failing case instead of the bytes of its fields.
void PrintTo(const RunTimeErrorCase& c, std::ostream* os) { *os << c.what; }

class RunTimeErrors : public ::testing::TestWithParam<RunTimeErrorCase> {};

// Lays out the drive, runs the program once and compares its exit code and the last line of one
// channel. Earlier output on that channel is allowed, and the other channel appears only in the
// failure text of the exit code.
TEST_P(RunTimeErrors, TheLineNamesWhatFailed) {
  const RunTimeErrorCase& c = GetParam();
  // Each case gets its own station, so a folder made for one case can't hide the missing folder of
  // another.
  e2e::Station station;
  for (const std::string& dir : c.dirs) station.MakeDirs({dir});
  for (const auto& [path, bytes] : c.files) station.Write(path, bytes);
  e2e::RunResult r = station.Run(c.program, {.args = c.args, .dir = c.dir, .env = c.env});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  const std::string& channel = c.onStandardOutput ? r.out : r.err;
  // The size test keeps substr in range: for a channel under two characters, size() - 2 would wrap
  // round to a huge position and throw. Being an ASSERT, it also ends the test on an empty
  // channel, before back() is called on a list without lines.
  ASSERT_EQ(channel.substr(channel.size() < 2 ? 0 : channel.size() - 2), "\r\n") << channel;
  std::vector<std::string> lines = e2e::TextLines(channel);
  EXPECT_EQ(lines.back(), c.line) << channel;
}

// Stands above kSendRequest, which copies it: constants of one file are initialised from top to
// bottom, so in the other order the copy would be taken too early.
const std::string kConfig = kambu_test::ConfigBytes(kambu_test::Settings{});
// Shared by the three DOS_TEMP cases. The configuration, the file to send and the request are all
// there, so these cases differ only in their environment and the error comes from the temporary
// folder.
const std::map<std::string, std::string> kSendRequest = {
    {"KAMBU.CFG", kConfig},
    {"SEND/FOO.ZIP", "to send\r\n"},
    {"REQ.TXT", "SP KAMBU < Q1XYZ\r\nFOO.ZIP\r\nKAMBU TO SP ALL\r\n"},
};

INSTANTIATE_TEST_SUITE_P(
    Programs, RunTimeErrors,
    ::testing::Values(RunTimeErrorCase{"a missing start folder of the host, where BRVDOS keeps its state file",
                                       "brvdos",
                                       {"Q1ABC", "0"},
                                       "STATION",
                                       {{"STATION/BRAVLIN.CFG", "USERDIR C:\\STATION\r\n"}},
                                       {},
                                       {},
                                       3,
                                       "Runtime error 3: path not found: C:\\BRAVLIN\\@@DIR",
                                       true},
                      RunTimeErrorCase{"a missing USERDIR folder",
                                       "brvdos",
                                       {"Q1ABC", "0"},
                                       "BRAVLIN",
                                       {{"BRAVLIN/BRAVLIN.CFG", "USERDIR C:\\BRAVLIN\\USERS\r\n"}},
                                       {},
                                       {},
                                       3,
                                       "Runtime error 3: path not found: C:\\BRAVLIN\\USERS",
                                       true},
                      RunTimeErrorCase{"DOS_TEMP unset",
                                       "kambu17a",
                                       {"REQ.TXT"},
                                       "",
                                       kSendRequest,
                                       {},
                                       {{"DOS_TEMP", ""}},
                                       3,
                                       "Runtime error 3: path not found: DOS_TEMP is not set",
                                       false},
                      RunTimeErrorCase{"DOS_TEMP naming a missing folder",
                                       "kambu17a",
                                       {"REQ.TXT"},
                                       "",
                                       kSendRequest,
                                       {},
                                       {{"DOS_TEMP", "C:\\TMP"}},
                                       3,
                                       "Runtime error 3: path not found: C:\\TMP",
                                       false},
                      RunTimeErrorCase{"a missing mail file",
                                       "brvcc",
                                       {"MAIL.TXT"},
                                       "BRAVLIN",
                                       {},
                                       {"BRAVLIN"},
                                       {},
                                       2,
                                       "Runtime error 2: file not found: C:\\BRAVLIN\\MAIL.TXT",
                                       false},
                      RunTimeErrorCase{"a missing completed directory",
                                       "brv7psvr",
                                       {"-i", "C:\\7PLUS", "-o", "C:\\DONE"},
                                       "",
                                       {},
                                       {"7PLUS"},
                                       {},
                                       3,
                                       "Runtime error 3: path not found: C:\\DONE",
                                       false},
                      RunTimeErrorCase{
                          "DOS_DRIVE_C naming a missing folder",
                          "kambu",
                          {},
                          "",
                          {},
                          {},
                          {{"DOS_DRIVE_C", "/nonexistent-typo"}},
                          15,
                          "Runtime error 15: invalid drive: DOS_DRIVE_C names no folder, so the start directory "
                          "lies outside every mapped drive",
                          false},
                      RunTimeErrorCase{"DOS_DRIVE_D naming a missing folder, for a mail file on D:",
                                       "brvcc",
                                       {"D:\\MAIL.TXT"},
                                       "",
                                       {},
                                       {},
                                       {{"DOS_DRIVE_D", "/nonexistent-typo"}},
                                       15,
                                       "Runtime error 15: invalid drive: D:\\MAIL.TXT (DOS_DRIVE_D names no folder)",
                                       false},
                      RunTimeErrorCase{"DOS_DRIVE_D naming a missing folder, for TEMP on D:",
                                       "kambu17a",
                                       {"REQ.TXT"},
                                       "",
                                       kSendRequest,
                                       {},
                                       {{"DOS_TEMP", "D:\\TMP"}, {"DOS_DRIVE_D", "/nonexistent-typo"}},
                                       15,
                                       "Runtime error 15: invalid drive: D:\\ (DOS_DRIVE_D names no folder)",
                                       false}),
    e2e::NameByWhat());

}  // namespace
