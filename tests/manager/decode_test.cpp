// Decoding, error files and correction files with the real 7PLUS.EXE: sets completed across
// incoming files, the decode report, error files sent back, error files answered with a
// correction file, and the whole round trip between two stations through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/manager/receive_station.h"

namespace {

using e2e::CrLf;
using receive::Banner;
using receive::ExtractHeading;
using receive::FileLines;
using receive::Lines;
using receive::Message;
using receive::Station;
using receive::TextLines;

const char* const kFromA = "SP Q1B @ BBSB < Q1A";

std::string SourceBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((7 * i + 3) % 256);
  return bytes;
}

// A sent file of the station's work directory, and its part files as 7PLUS.EXE writes them
// (encoded in "\PARTS", a directory of the test's own).
struct SentFile {
  std::string bytes;
  std::vector<std::vector<std::string>> parts;  // the lines of each part file, in part order
};

SentFile Encode(const Station& station, const std::string& name, size_t size) {
  SentFile sent{SourceBytes(size), {}};
  station.Write("BRAVLIN/7PLSEND/" + name, sent.bytes);
  e2e::RunResult r = station.SevenPlus("PARTS", {station.Drive() + "\\BRAVLIN\\7PLSEND\\" + name, "-sb", "3000"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  for (const std::string& file : station.List("PARTS")) sent.parts.push_back(FileLines(station.Host("PARTS/" + file)));
  for (const std::string& file : station.List("PARTS")) std::remove(station.Host("PARTS/" + file).c_str());
  return sent;
}

std::vector<std::string> PartMessage(const SentFile& sent, int part, const std::string& bbs = "BBSA.REGION") {
  return Message(kFromA, "(7+) part", bbs, sent.parts[static_cast<size_t>(part - 1)]);
}

// The parts with their names given in lower case in their stop lines.
SentFile LowerCaseNames(SentFile sent) {
  for (std::vector<std::string>& lines : sent.parts) {
    for (std::string& line : lines) {
      size_t open = line.find(" stop_7+. (");
      if (open == std::string::npos) continue;
      for (size_t i = open + 11; i < line.size() && line[i] != '/' && line[i] != ')'; ++i) {
        if (line[i] >= 'A' && line[i] <= 'Z') line[i] = static_cast<char>(line[i] - 'A' + 'a');
      }
    }
  }
  return sent;
}

// The part with one code line lost on the way.
SentFile Damaged(SentFile sent, int part, size_t line) {
  std::vector<std::string>& lines = sent.parts[static_cast<size_t>(part - 1)];
  lines.erase(lines.begin() + static_cast<long>(line));
  return sent;
}

std::string DecodeReport(const std::string& call, const std::vector<std::string>& text) {
  std::vector<std::string> lines = {"#", "SP " + call + " < KAMBU", "KAMBU Report.", Banner(), ""};
  lines.insert(lines.end(), text.begin(), text.end());
  lines.push_back("/EX");
  return CrLf(lines);
}

// The console of an EXTRACT run up to and including a line, and what 7PLUS.EXE wrote after it.
void ExpectConsoleStart(const std::string& out, const std::string& incoming, const std::vector<std::string>& lines) {
  std::vector<std::string> all = ExtractHeading(incoming);
  all.insert(all.end(), lines.begin(), lines.end());
  std::string start = CrLf(all);
  EXPECT_EQ(out.substr(0, start.size()), start);
  EXPECT_GT(out.size(), start.size()) << "7PLUS.EXE said nothing";
}

// What 7PLUS.EXE itself leaves for the same files, as the oracle of the messages.
std::string SevenPlusResult(const Station& station, const std::vector<std::pair<std::string, std::string>>& files,
                            const std::vector<std::string>& args, const std::string& result) {
  for (const auto& [name, bytes] : files) station.Write("CHECK/" + name, bytes);
  station.SevenPlus("CHECK", args);
  std::string bytes = station.Read("CHECK/" + result);
  for (const std::string& file : station.List("CHECK")) std::remove(station.Host("CHECK/" + file).c_str());
  return bytes;
}

TEST(Decode, ASetOfThreePartsArrivingOutOfOrderAcrossIncomingFiles) {
  Station b;
  SentFile sent = Encode(b, "DEMO.BIN", 5000);
  ASSERT_EQ(sent.parts.size(), 3u);
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1)}));
  EXPECT_EQ(r.out, CrLf({Banner(), "", "Search for 7+ Files in C:\\BRAVLIN\\INCOMING.TXT ...", "",
                         "***** DEMO.P01...Save ...Wait ..."}));
  r = b.Extract(Lines({PartMessage(sent, 3)}));
  EXPECT_EQ(r.out.substr(r.out.size() - 35), "***** DEMO.P03...Save ...Wait ...\r\n");
  r = b.Extract(Lines({PartMessage(sent, 2)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, b.IncomingPath(), {"***** DEMO.P02...Save ...Decode..."});
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), sent.bytes);
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"Decoding successfull DEMO.BIN", "File is move in \\KAMBU\\CONVERT"}));
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
}

TEST(Decode, ASinglePartSet) {
  Station b;
  SentFile sent = Encode(b, "SMALL.BIN", 100);
  ASSERT_EQ(sent.parts.size(), 1u);
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1)}));
  ExpectConsoleStart(r.out, b.IncomingPath(), {"***** SMALL.7PL...Save ...Decode..."});
  EXPECT_EQ(b.Read("KAMBU/CONVERT/SMALL.BIN"), sent.bytes);
}

TEST(Decode, TheDecodedNameIsTakenInTheConvertDirectory) {
  Station b;
  SentFile sent = Encode(b, "DEMO.BIN", 5000);
  b.Write("KAMBU/CONVERT/DEMO.BIN", "an earlier file");
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2), PartMessage(sent, 3)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), "an earlier file");
  EXPECT_EQ(b.Read("KAMBU/DEMO.BIN"), sent.bytes);
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"The file DEMO.BIN already exists in the CONVERT directory."}));
}

TEST(Decode, AnotherFileOfTheSetIsCounted) {
  Station b;
  SentFile sent = Encode(b, "DEMO.BIN", 5000);
  b.Write("KAMBU/DEMO.ZIP", "an earlier file");
  // The earlier file makes the second part look like the last one.
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2)}));
  ExpectConsoleStart(r.out, b.IncomingPath(),
                     {"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P02...Save ...Decode..."});
  EXPECT_FALSE(b.Has("KAMBU/CONVERT/DEMO.BIN"));
}

TEST(Decode, AFileDecodedAs7PlusExeIsNeverTakenForTheDecoder) {
  Station b;
  SentFile program = Encode(b, "7PLUS.EXE", 5000);
  SentFile demo = Encode(b, "DEMO.BIN", 5000);
  b.Write("KAMBU/CONVERT/7PLUS.EXE", "an earlier file");
  e2e::RunResult r = b.Extract(Lines({PartMessage(program, 1), PartMessage(program, 2), PartMessage(program, 3)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Its name is taken in the convert directory, so the received program stays beside the sets.
  EXPECT_EQ(b.Read("KAMBU/7PLUS.EXE"), program.bytes);
  r = b.Extract(Lines({PartMessage(demo, 1), PartMessage(demo, 2), PartMessage(demo, 3)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), demo.bytes);
}

class FailedDecode : public ::testing::Test {
 protected:
  // A sends DEMO.BIN; code line 4 of part 2 is lost on the way to B.
  void SetUp() override {
    damaged = Damaged(Encode(a, "DEMO.BIN", 5000), 2, 5);
    expectedErrorFile = SevenPlusResult(b,
                                        {{"DEMO.P01", CrLf(damaged.parts[0])},
                                         {"DEMO.P02", CrLf(damaged.parts[1])},
                                         {"DEMO.P03", CrLf(damaged.parts[2])}},
                                        {"DEMO", "-k"}, "DEMO.ERR");
  }
  // B receives parts 1 and 3, then the message that completes the set.
  e2e::RunResult Receive(const std::vector<std::string>& lastMessage) const {
    return b.Extract(Lines({PartMessage(damaged, 1), PartMessage(damaged, 3), lastMessage}));
  }
  std::string ErrorFileMessage(const std::string& header, const std::string& title) const {
    std::vector<std::string> lines = {"#", header, title, Banner(), ""};
    for (const std::string& line : TextLines(expectedErrorFile)) lines.push_back(line);
    lines.insert(lines.end(), {"", "Send COR-File to Q1B @ BBSB", "/EX"});
    return CrLf(lines);
  }
  // B's error-file message as A's host stores it, with the route line of BBSB.
  std::string ErrorFileAtA() const {
    std::vector<std::string> sent = FileLines(b.Host("BRAVLIN/BRAVLIN.IN"));
    std::vector<std::string> body(sent.begin() + 3, sent.end() - 1);
    return Lines({Message(sent[1], sent[2], "BBSB.REGION", body)});
  }

  Station a{"Q1A", "BBSA"};
  Station b;
  SentFile damaged;
  std::string expectedErrorFile;
};

TEST_F(FailedDecode, TheErrorFileGoesBackToTheSender) {
  e2e::RunResult r = Receive(PartMessage(damaged, 2));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, b.IncomingPath(),
                     {"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P03...Save ...Wait ...",
                      "***** DEMO.P02...Save ...Decode..."});
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), ErrorFileMessage("SP Q1A @ BBSA.REGION < Q1B", "(7+) DEMO.ERR"));
  EXPECT_FALSE(b.Has("KAMBU/DEMO.ERR"));
  EXPECT_TRUE(b.Has("KAMBU/DEMO.7MF"));
  EXPECT_FALSE(b.Has("KAMBU/CONVERT/DEMO.BIN"));
}

TEST_F(FailedDecode, AnAuto7pSetGetsItsErrorFileThroughAuto7p) {
  std::vector<std::string> last = {"SP AUTO7P < Q1A", "7+ DEMO.P02 <+AUTO7P", "R:260101/1200Z @:BBSA.REGION #:1"};
  last.insert(last.end(), damaged.parts[1].begin(), damaged.parts[1].end());
  last.push_back("/EX");
  e2e::RunResult r = Receive(last);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), ErrorFileMessage("SP AUTO7P @ BBSA.REGION < Q1B", "7+ DEMO.ERR"));
}

TEST_F(FailedDecode, WithoutARouteLineTheErrorFileStays) {
  e2e::RunResult r = Receive(PartMessage(damaged, 2, ""));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\r\n***** DEMO.ERR...No route line, not sent !\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(b.Read("KAMBU/DEMO.ERR"), expectedErrorFile);
  EXPECT_FALSE(b.Has("BRAVLIN/BRAVLIN.IN"));
}

TEST_F(FailedDecode, PartsSavedUnderLowerCaseNamesStayWithTheirSet) {
  damaged = LowerCaseNames(damaged);
  e2e::RunResult r = Receive(PartMessage(damaged, 2));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, b.IncomingPath(),
                     {"***** demo.p01...Save ...Wait ...", "***** demo.p03...Save ...Wait ...",
                      "***** demo.p02...Save ...Decode..."});
  // Part files are no decoded file, whatever the case of their names: nothing is moved or
  // reported, and the set waits for its correction file.
  EXPECT_TRUE(b.List("KAMBU/CONVERT").empty());
  EXPECT_EQ(b.List("KAMBU"),
            (std::vector<std::string>{"7PTEMP", "CONVERT", "DEMO.7MF", "demo.p01", "demo.p02", "demo.p03"}));
  std::vector<std::string> sent = FileLines(b.Host("BRAVLIN/BRAVLIN.IN"));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "#"), 1);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[2], "(7+) DEMO.ERR");
}

TEST_F(FailedDecode, TheSenderAnswersWithACorrectionFileInCorMode) {
  Receive(PartMessage(damaged, 2));
  std::string expectedCorrection =
      SevenPlusResult(a, {{"DEMO.ERR", CrLf({"SP Q1B @ BBSB.REGION"}) + expectedErrorFile}},
                      {"DEMO.ERR", "C:\\BRAVLIN\\7PLSEND\\DEMO.BIN"}, "DEMO.COR");
  ASSERT_FALSE(expectedCorrection.empty());

  e2e::RunResult r = a.Extract(ErrorFileAtA());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, a.IncomingPath(), {"***** DEMO.ERR...Save...Send COR File..."});
  std::string partMessage = CrLf({"#", "SP Q1B @ BBSB.REGION < Q1A", "(7+) DEMO.COR", Banner(), ""}) +
                            expectedCorrection + CrLf({"", "Please Send ERR-Files to Q1A @ BBSA", "/EX"});
  std::string report = CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", Banner(), "",
                             "A COR file of DEMO.BIN has been sent to SP Q1B @ BBSB.REGION", "", "",
                             "Number of 7+ messages : 1", "/EX"});
  EXPECT_EQ(a.Read("BRAVLIN/BRAVLIN.IN"), partMessage + report);
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

TEST_F(FailedDecode, AnErrorFileAboutAFileNoLongerInTheWorkDirectoryIsNotAnswered) {
  Receive(PartMessage(damaged, 2));
  std::remove(a.Host("BRAVLIN/7PLSEND/DEMO.BIN").c_str());
  e2e::RunResult r = a.Extract(ErrorFileAtA());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf(ExtractHeading(a.IncomingPath())));
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
}

}  // namespace

namespace {

// Station A is drive C:, station B drive D:; the host's bravlin sees both.
class RoundTrip : public ::testing::Test {
 protected:
  e2e::RunResult AtA(const std::string& program, const std::vector<std::string>& args) const {
    return a.Program(program, args, b.DriveEnv());
  }
  e2e::RunResult AtB(const std::string& program, const std::vector<std::string>& args) const {
    return b.Program(program, args, a.DriveEnv());
  }
  e2e::RunResult ForwardAToB() const {
    return AtA("bravlin", {"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA.REGION"});
  }
  e2e::RunResult ForwardBToA() const {
    return AtB("bravlin", {"FORWARD", "D:\\BRAVLIN\\BRAVLIN.IN", "C:\\BRAVLIN\\INCOMING.TXT", "BBSB.REGION"});
  }

  Station a{"Q1A", "BBSA", 'C'};
  Station b{"Q1B", "BBSB", 'D'};
};

bool Has(const std::string& out, const std::string& line) { return out.find(line + "\r\n") != std::string::npos; }

TEST_F(RoundTrip, ALostLineComesBackThroughTheErrorAndCorrectionFiles) {
  std::string sent = SourceBytes(6000);
  a.Write("BRAVLIN/7PLSEND/DEMO.BIN", sent);
  a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "DEMO.BIN", "KAMBU TO SP Q1B @ BBSB"}));
  e2e::RunResult r = AtA("kambu", {"REQUEST.TXT"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = ForwardAToB();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  The file DEMO.BIN will be sent to : SP Q1B @ BBSB")) << r.out;

  // A code line of part 2 is lost on the way.
  std::vector<std::string> incoming = TextLines(b.Read("BRAVLIN/INCOMING.TXT"));
  auto start = std::find_if(incoming.begin(), incoming.end(),
                            [](const std::string& line) { return line.find("go_7+. 002 of") != std::string::npos; });
  ASSERT_NE(start, incoming.end());
  incoming.erase(start + 4);
  b.Write("BRAVLIN/INCOMING.TXT", CrLf(incoming));

  r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(b.Has("KAMBU/DEMO.7MF"));
  r = ForwardBToA();
  EXPECT_TRUE(Has(r.out, "Forwarded from BBSB.REGION: SP Q1A @ BBSA.REGION < Q1B | (7+) DEMO.ERR")) << r.out;

  r = AtA("bravlin", {"EXTRACT", "C:\\BRAVLIN\\INCOMING.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** DEMO.ERR...Save...Send COR File...")) << r.out;
  r = ForwardAToB();
  EXPECT_TRUE(Has(r.out, "Forwarded from BBSA.REGION: SP Q1B @ BBSB.REGION < Q1A | (7+) DEMO.COR")) << r.out;
  EXPECT_TRUE(Has(r.out, "  A COR file of DEMO.BIN has been sent to SP Q1B @ BBSB.REGION")) << r.out;

  r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** DEMO.COR...Save ...Decode...")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), sent);
  r = ForwardBToA();
  EXPECT_TRUE(Has(r.out, "  Decoding successfull DEMO.BIN")) << r.out;
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
  EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
}

}  // namespace
