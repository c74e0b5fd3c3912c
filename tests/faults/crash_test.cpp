// Crashes, end to end: a decoder that kills KAMBU before or after it decodes, one that leaves
// half a file and one that fails, and kills of KAMBU and BRVCC at each step (by strace's fault
// injection): after one rerun every decoded file is whole in CONVERT, every report and every
// import message is there once, and nothing received is missing.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/fault_station.h"

namespace {

using namespace faults;

struct DecoderCrash {
  const char* step;
  int exitCode;              // of the first run
  const char* reportedLine;  // its report, or ""
};

class DecoderCrashes : public Faults, public ::testing::WithParamInterface<DecoderCrash> {};

TEST_P(DecoderCrashes, OneRerunDecodesTheSetAndReportsItOnce) {
  const DecoderCrash& c = GetParam();
  const std::string original = WorkBytes(8000);
  WriteIncomingSet("NEWS.BIN", original);
  e2e::RunResult r = KambuWithFaultEncoder(
      {"EXTRACT", IncomingPath()},
      {{"DOS_FAULT_STEP", c.step}, {"DOS_FAULT_HALF", "NEWS.BIN"}, {"DOS_FAULT_TEXT", "12345678"}});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  EXPECT_EQ(Occurrences(ImportFile(), "Decoding successfull"), 0u);
  EXPECT_EQ(a.Has("KAMBU/CONVERT/NEWS.BIN"), false) << "nothing is moved for a decoder that did not end with 0";
  if (*c.reportedLine != '\0') {
    EXPECT_EQ(Occurrences(ImportFile(), c.reportedLine), 1u) << ImportFile();
  }

  r = Kambu({"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.BIN"), original);
  ExpectWholeMessagesAfterTheEarlierOne();
  std::string importFile = ImportFile();
  EXPECT_EQ(Occurrences(importFile, "Decoding successfull NEWS.BIN\r\n"), 1u) << importFile;
  if (*c.reportedLine != '\0') {
    EXPECT_EQ(Occurrences(importFile, c.reportedLine), 1u) << importFile;
  }
  EXPECT_FALSE(a.Has(kIncoming));
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

TEST_F(Faults, TheErrorReportOfADecoderWhoseCallerWasKilledGoesBackOnce) {
  WriteIncomingSet("NEWS.BIN", WorkBytes(8000));
  // A code line of the second part is lost on the way.
  std::vector<std::string> lines = e2e::TextLines(a.Read(kIncoming));
  auto title = std::find(lines.begin(), lines.end(), "NEWS.P02");
  ASSERT_NE(title, lines.end());
  lines.erase(title + 5);
  a.Write(kIncoming, CrLf(lines));
  e2e::RunResult r = KambuWithFaultEncoder({"EXTRACT", IncomingPath()}, {{"DOS_FAULT_STEP", "kill-after"}});
  EXPECT_EQ(r.exitCode, e2e::kKilledExit) << r.out << r.err;
  EXPECT_TRUE(a.Has("KAMBU/NEWS.ERR"));
  r = Kambu({"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "(7+) NEWS.ERR"}));
  EXPECT_NE(ImportFile().find("SP Q1B @ BBSB.REGION < Q1A\r\n(7+) NEWS.ERR"), std::string::npos) << ImportFile();
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT", "NEWS.7MF", "NEWS.P01", "NEWS.P02",
                                                       "NEWS.P03", "NEWS.P04"}));
  EXPECT_FALSE(a.Has(kIncoming));
}

void PrintTo(const DecoderCrash& c, std::ostream* os) { *os << c.step; }

INSTANTIATE_TEST_SUITE_P(
    Steps, DecoderCrashes,
    ::testing::Values(DecoderCrash{"kill-before", e2e::kKilledExit, ""},
                      DecoderCrash{"kill-after", e2e::kKilledExit, ""},
                      DecoderCrash{"half", 0, "The set of NEWS.P04 was not decoded, 7PLUS.EXE failed (exit code 137)."},
                      DecoderCrash{"fail", 0, "The set of NEWS.P04 was not decoded, 7PLUS.EXE failed (exit code 31)."}),
    [](const ::testing::TestParamInfo<DecoderCrash>& info) {
      std::string name = info.param.step;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

}  // namespace
