// --help and --version of every program: standard output, exit code 0, and nothing read or
// written, on a drive or without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/station.h"

namespace {

struct Program {
  const char* name;
  const char* title;        // the second line of --version: the program and its release
  const char* commandLine;  // one of the DOS command lines that --help names
};

const Program kPrograms[] = {
    {"kambu", "KAMBU 2.7, the 7plus manager", "Usage: kambu\r\n       kambu REQUEST-FILE\r\n"},
    {"kambu17a", "KAMBU 1.7a, the earlier release of the 7plus manager", "       kambu17a EXTRACT INCOMING-FILE\r\n"},
    {"brvdos", "BRVDOS 1.00, the restricted DOS shell for remote users", "       brvdos CALL 1 TYPED-LINE\r\n"},
    {"brvcc", "BRVCC, the copy-list manager", "Usage: brvcc MAIL-FILE\r\n"},
    {"brv7psvr", "BRV7PSvr 1.0, the 7plus join server", "Usage: brv7psvr -i WORKING-DIR -o COMPLETED-DIR"},
    {"7PLUS.EXE", "7PLUS.EXE, the 7plus encoder and decoder", "       7PLUS.EXE NAME.ERR ORIGINAL\r\n"},
    {"COMMAND.COM", "COMMAND.COM, the command processor", "Usage: COMMAND.COM /C COMMAND-LINE\r\n"},
    {"bravlin", "bravlin: the host's side of a 7plus exchange between stations",
     "       bravlin DOS [--charset <set>] <call>\r\n"},
};

class HelpAndVersion : public ::testing::TestWithParam<Program> {};

TEST_P(HelpAndVersion, AnswerOnStandardOutputAndTouchNothing) {
  const Program& program = GetParam();
  std::string name = program.name;
  e2e::Station station;
  // On the station's drive, and with the start directory outside every drive (no drive at all):
  // the answer is the same.
  for (const char* drive : {"", "/nonexistent-drive"}) {
    SCOPED_TRACE(std::string(program.name) + " with DOS_DRIVE_C=" + drive);
    e2e::Call call;
    if (*drive != '\0') call.env["DOS_DRIVE_C"] = drive;
    call.input = "Q1ABC\r\nQ6UVW\r\n3600\r\nC:\\\r\n";  // set-up answers, which must stay unread

    call.args = {"--version"};
    e2e::RunResult version = station.Run(name, call);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, name + " (BRAVLIN companion programs) " BRAVLIN_VERSION "\r\n" + program.title + "\r\n");

    call.args = {"--help"};
    e2e::RunResult help = station.Run(name, call);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: " + name, 0), 0u) << help.out;
    EXPECT_NE(help.out.find(program.commandLine), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("       " + name + " --help | --version\r\n" + program.title + "\r\n"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("Manual page: " + name + "(1)"), std::string::npos) << help.out;

    EXPECT_EQ(station.List(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HelpAndVersion, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return e2e::CaseName(info.param.name); });

// Only a single argument asks: a remote user's typed "--help" is a DOS command line.
TEST(HelpAndVersionOnly, AsTheOneArgument) {
  e2e::Station station;
  e2e::RunResult typed = station.Run("COMMAND.COM", {.args = {"/C", "ECHO", "--help"}});
  EXPECT_EQ(typed.exitCode, 0);
  EXPECT_EQ(typed.out, "--help\r\n");
  e2e::RunResult twice = station.Run("7PLUS.EXE", {.args = {"--version", "--help"}});
  EXPECT_NE(twice.exitCode, 0);
  EXPECT_EQ(twice.out.find("(BRAVLIN companion programs)"), std::string::npos) << twice.out;
}

}  // namespace
