// The bravlin stand-in run as a program: FORWARD between two station drives, EXTRACT
// handing the incoming file to the station's KAMBU, and its command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/station.h"

namespace {

using e2e::CrLf;

// Runs bravlin on one station's drive while a second station's drive is mapped beside it, so that
// one command line can name files on both. Each test writes the files it needs, starts the program
// from BRAVLIN on drive C and then checks the exit code, the console text and, where files matter,
// what is left on the drives. The environment passed to a run decides where programs are looked
// up, which is how a test puts a probe in the manager's place or makes a program impossible to
// find.
class Bravlin : public ::testing::Test {
 protected:
  void SetUp() override {
    a.MakeDirs({"BRAVLIN"});
    b.MakeDirs({"BRAVLIN"});
    a.Map(b);
  }
  e2e::RunResult Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    return a.Run("bravlin", {.args = args, .dir = "BRAVLIN", .env = env});
  }
  e2e::Station a{'C'}, b{'D'};
};

TEST_F(Bravlin, ForwardsRoutedMessagesAndShowsLocalOnes) {
  // Three messages, with the local one in the middle: it must be shown and not forwarded, and it
  // must not use up a route number.
  a.Write("BRAVLIN/BRAVLIN.IN", CrLf({"#", "SP Q1B @ BBSB < Q1A", "(7+) DEMO.P01 [1/1]", " go_7+. 001 of 001 DEMO.BIN",
                                      "/EX", "#", "SP Q1A < KAMBU", "Kambu Report.", "Number of 7+ messages : 1", "/EX",
                                      "#", "SP AUTO7P @ WW < Q1A", "DEMO.7PL", "", "/EX"}));
  // A message already waits on the other station, so forwarding has to append to the file and not
  // replace it.
  b.Write("BRAVLIN/INCOMING.TXT", CrLf({"SP OLD < MSG", "T", "/EX"}));
  e2e::RunResult r = Run({"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA.REGION"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A forwarded message is shown as one line, header and title joined by a bar. A local one is
  // shown in full, its title and body indented by two spaces.
  EXPECT_EQ(r.out, CrLf({"Forwarded from BBSA.REGION: SP Q1B @ BBSB < Q1A | (7+) DEMO.P01 [1/1]",
                         "Mail for this station: SP Q1A < KAMBU", "  Kambu Report.", "  Number of 7+ messages : 1",
                         "Forwarded from BBSA.REGION: SP AUTO7P @ WW < Q1A | DEMO.7PL"}));
  // The # marker lines are not carried over, and the route line goes in after the title, ahead of
  // the body, even when the body is just a blank line as in the last message. The numbers 0001 and
  // 0002 count routed messages alone. The time is a constant, so the test relies on the station
  // run giving the program a fixed clock.
  EXPECT_EQ(b.Read("BRAVLIN/INCOMING.TXT"),
            CrLf({"SP OLD < MSG", "T", "/EX", "SP Q1B @ BBSB < Q1A", "(7+) DEMO.P01 [1/1]",
                  "R:260102/0304Z @:BBSA.REGION #:0001", " go_7+. 001 of 001 DEMO.BIN", "/EX", "SP AUTO7P @ WW < Q1A",
                  "DEMO.7PL", "R:260102/0304Z @:BBSA.REGION #:0002", "", "/EX"}));
  // Once its messages are handed over the import file is gone, so a second FORWARD cannot send
  // them again.
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
}

// A missing import file is the normal idle case, not an error, and it must not create an empty
// incoming file on the other station.
TEST_F(Bravlin, ForwardWithoutImportFileDoesNothing) {
  e2e::RunResult r = Run({"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, CrLf({"No messages to forward in C:\\BRAVLIN\\BRAVLIN.IN"}));
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
}

// Showing a local message also uses it up: the import file is removed although nothing was
// forwarded.
TEST_F(Bravlin, ForwardOfOnlyLocalMessagesWritesNoIncomingFile) {
  a.Write("BRAVLIN/BRAVLIN.IN", CrLf({"#", "SP Q1A < KAMBU", "KAMBU Report.", "/EX"}));
  e2e::RunResult r = Run({"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
}

TEST_F(Bravlin, ExtractRunsTheStationsKambuInItsDirectory) {
  a.MakeDirs({"TOOLS"});
  // The probe stands in as KAMBU. It records its current directory and its arguments in PROBE.TXT
  // and ends with the code in PROBE_EXIT, so the 7 below shows that bravlin passes on its
  // manager's exit code.
  std::filesystem::copy_file(KAMBU_PROBE, a.Host("TOOLS/KAMBU"));
  b.Write("BRAVLIN/INCOMING.TXT", CrLf({"SP X < Y", "T", "/EX"}));
  e2e::RunResult r = Run({"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"}, {{"DOS_PATH", "C:\\TOOLS"}, {"PROBE_EXIT", "7"}});
  EXPECT_EQ(r.exitCode, 7) << r.err;
  EXPECT_EQ(r.out, CrLf({"Running KAMBU EXTRACT D:\\BRAVLIN\\INCOMING.TXT in D:\\BRAVLIN\\"}));
  // The directory is that of the incoming file on drive D, not the one on drive C where bravlin
  // itself was started.
  EXPECT_EQ(b.Read("BRAVLIN/PROBE.TXT"), CrLf({"D:\\BRAVLIN|EXTRACT D:\\BRAVLIN\\INCOMING.TXT"}));
}

TEST_F(Bravlin, ExtractRunsTheManagerThatTheStationNames) {
  a.MakeDirs({"TOOLS"});
  std::filesystem::copy_file(KAMBU_PROBE, a.Host("TOOLS/KAMBU17A"));
  b.Write("BRAVLIN/INCOMING.TXT", CrLf({"SP X < Y", "T", "/EX"}));
  // The name is typed in small letters, yet it finds KAMBU17A and is announced in capitals. TOOLS
  // holds no KAMBU, so falling back to the default name would not find the probe.
  e2e::RunResult r = Run({"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT", "kambu17a"}, {{"DOS_PATH", "C:\\TOOLS"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({"Running KAMBU17A EXTRACT D:\\BRAVLIN\\INCOMING.TXT in D:\\BRAVLIN\\"}));
  EXPECT_EQ(b.Read("BRAVLIN/PROBE.TXT"), CrLf({"D:\\BRAVLIN|EXTRACT D:\\BRAVLIN\\INCOMING.TXT"}));
}

// A station without KAMBU.CFG, and no SysOp at the terminal: its KAMBU asks the set-up
// questions, gets no answers and changes nothing; the incoming file waits for the next run.
TEST_F(Bravlin, ExtractOnAStationWithoutKambuCfgKeepsTheIncomingFile) {
  const std::string incoming = CrLf({"SP X < Y", "T", "/EX"});
  b.Write("BRAVLIN/INCOMING.TXT", incoming);
  // This path has to lead to a real KAMBU: the error expected is KAMBU's own, and the exit code 2
  // alone would not tell it from a manager that was not found.
  e2e::RunResult r = Run({"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"}, {{"DOS_PATH", "Z:\\"}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "KAMBU.CFG is missing; run kambu once at a terminal to answer its questions\r\n");
  // The listing of the drive's root shows that no KAMBU directory was made either.
  EXPECT_EQ(b.List(), std::vector<std::string>{"BRAVLIN"});
  EXPECT_EQ(b.List("BRAVLIN"), std::vector<std::string>{"INCOMING.TXT"});
  EXPECT_EQ(b.Read("BRAVLIN/INCOMING.TXT"), incoming);
}

TEST_F(Bravlin, ExtractWithoutKambuFails) {
  e2e::RunResult r = Run({"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"}, {{"DOS_PATH", "C:\\NOWHERE"}});
  EXPECT_EQ(r.exitCode, 2);
  // This message goes to standard output. It names both places searched, the incoming file's
  // directory and PATH.
  EXPECT_EQ(r.out, CrLf({"bravlin: file not found (DOS error 2): KAMBU (in D:\\BRAVLIN\\ and on PATH)"}));
}

TEST_F(Bravlin, CommandLine) {
  // No arguments at all counts as asking for help, so the exit code is 0. This output is the
  // reference for the other forms below.
  e2e::RunResult help = Run({});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  std::string usage =
      CrLf({"Usage: bravlin FORWARD <import-file> <incoming-file> <BBS.REGION>",
            "       bravlin EXTRACT <incoming-file> [<manager>]", "       bravlin DOS [--charset <set>] <call>",
            "       bravlin serve [<options>]", "       bravlin --help | --version"});
  // Only the start of the help is fixed word for word; the text after the usage may change without
  // breaking this test.
  EXPECT_EQ(help.out.substr(0, usage.size()), usage);
  EXPECT_NE(help.out.find("bravlin FORWARD <import-file> <incoming-file> <BBS.REGION>\r\n"), std::string::npos);
  for (const char* asked : {"--help", "-h", "--HELP"}) {
    e2e::RunResult r = Run({asked});
    EXPECT_EQ(r.exitCode, 0) << asked;
    EXPECT_EQ(r.out, help.out) << asked;
    EXPECT_EQ(r.err, "") << asked;
  }
  // A wrong command line is an error: the usage goes to standard error, nothing to standard
  // output, exit code 1.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"FORWARD", "X"},
                                                {"EXTRACT"},
                                                {"EXTRACT", "X", "KAMBU", "MORE"},
                                                {"SEND", "X"},
                                                {"--version", "X"},
                                                {"--help", "X"}}) {
    e2e::RunResult r = Run(wrong);
    EXPECT_EQ(r.exitCode, 1) << wrong[0];
    EXPECT_EQ(r.out, "") << wrong[0];
    // The error line comes first, followed by exactly the text that --help prints.
    EXPECT_EQ(r.err, "bravlin: wrong command line\r\n" + help.out) << wrong[0];
  }
}

// The dialogue's and the server's own words: what is wrong is named on standard error.
TEST_F(Bravlin, WrongDosAndServeWords) {
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  for (const Case& wrong :
       {Case{{"DOS", "Q1 ABC"}, "one call only"}, Case{{"DOS", "Q1/ABC"}, "not a call: Q1/ABC"},
        Case{{"DOS", "--charset", "koi8", "Q1ABC"}, "--charset takes cp437, utf-8 or latin-1"},
        Case{{"DOS", "Q1ABC", "--charset"}, "--charset needs a value"},
        Case{{"DOS", "--telnet", "Q1ABC"}, "unknown option: --telnet"},
        Case{{"serve", "--max-sessions", "0"}, "--max-sessions takes a number from 1 to 1000"},
        Case{{"serve", "--idle-time=x"}, "--idle-time takes a number from 1 to 604800"},
        Case{{"serve", "--listen", "localhost"}, "--listen takes ADDRESS:PORT (127.0.0.1:2323, [::1]:2323, :2323)"},
        Case{{"serve", "--log"}, "--log needs a value"}, Case{{"serve", "--port", "1"}, "unknown option: --port"},
        Case{{"serve", "--help"}, "unknown option: --help"}}) {
    e2e::RunResult r = Run(wrong.args);
    EXPECT_EQ(r.exitCode, 1) << wrong.why;
    EXPECT_EQ(r.out, "") << wrong.why;
    // Just the first line is compared, up to its CR LF, so whatever follows the reason is left
    // open.
    EXPECT_EQ(r.err.substr(0, r.err.find("\r\n")), "bravlin: wrong command line: " + wrong.why);
  }
}

TEST_F(Bravlin, ServeWithoutBrvdosSaysSoAtOnce) {
  // Port 0 lets the system pick a free port, so the test cannot clash with another server. BRVDOS
  // has to be missed at the start: a server that went on to listen would keep this run waiting.
  e2e::RunResult r = Run({"serve", "--listen", "127.0.0.1:0"}, {{"DOS_PATH", "C:\\NOWHERE"}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "bravlin serve: BRVDOS not found (in the current directory or on PATH)\r\n");
}

}  // namespace
