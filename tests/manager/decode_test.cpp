// Decoding, error files and correction files with the real 7PLUS.EXE: sets completed across
// incoming files, the decode report, error files sent back, error files answered with a
// correction file, sets and error files of another 7plus program in BBS mail, and the whole
// round trip between two stations through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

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
void ExpectConsoleStart(const std::string& out, const std::string& incoming, const std::vector<std::string>& lines,
                        const std::string& banner = Banner()) {
  std::vector<std::string> all = ExtractHeading(incoming, banner);
  all.insert(all.end(), lines.begin(), lines.end());
  std::string start = CrLf(all);
  EXPECT_EQ(out.substr(0, start.size()), start);
  EXPECT_GT(out.size(), start.size()) << "7PLUS.EXE said nothing";
}

// Whether a console holds a whole line.
bool Has(const std::string& out, const std::string& line) { return out.find(line + "\r\n") != std::string::npos; }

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

// A set whose name line carries a long name (as every set of another 7plus program does) is
// decoded under that name, which DOS sees under an alias of another base than the set's: the
// decoded file is still found, moved and reported.
TEST(Decode, ASetOfALongNameArrivesUnderIt) {
  Station b;
  SentFile sent = Encode(b, "longfilename.jpeg", 5000);
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2), PartMessage(sent, 3)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.List("KAMBU/CONVERT"), std::vector<std::string>{"longfilename.jpeg"});
  EXPECT_EQ(b.Read("KAMBU/CONVERT/longfilename.jpeg"), sent.bytes);
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"Decoding successfull LONGFI~1.JPE", "File is move in \\KAMBU\\CONVERT"}));
}

TEST(Decode, OtherFilesOfTheSetAreCounted) {
  struct Case {
    const char* what;
    size_t size;
    std::vector<std::string> earlier;
    std::vector<std::string> console;
    bool decodes;
  };
  const std::vector<Case> cases = {
      {"an earlier file makes the second of three parts look like the last one",
       5000,
       {"DEMO.ZIP"},
       {"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P02...Save ...Decode..."},
       true},
      {"two earlier files make the count of a set of two exceed its part count",
       4000,
       {"DEMO.ERR", "DEMO.ZIP"},
       {"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P02...Save ...Wait ..."},
       false},
  };
  for (const Case& c : cases) {
    Station b;
    SentFile sent = Encode(b, "DEMO.BIN", c.size);
    for (const std::string& name : c.earlier) b.Write("KAMBU/" + name, "an earlier file\r\n");
    e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2)}));
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    if (c.decodes) {
      ExpectConsoleStart(r.out, b.IncomingPath(), c.console);
    } else {
      std::vector<std::string> all = ExtractHeading(b.IncomingPath());
      all.insert(all.end(), c.console.begin(), c.console.end());
      EXPECT_EQ(r.out, CrLf(all)) << c.what;
      EXPECT_FALSE(b.Has("BRAVLIN/BRAVLIN.IN")) << c.what;
    }
    EXPECT_FALSE(b.Has("KAMBU/CONVERT/DEMO.BIN")) << c.what;
  }
}

// The count of a set's files follows every change of the manager directory within one run:
// parts of two sets saved in turn, one set decoded (its files gone) while the other waits,
// and files of the waiting set's name that the decode leaves behind.
TEST(Decode, ParallelSetsInOneIncomingFileAreEachCountedAsTheyGrow) {
  Station b;
  SentFile demo = Encode(b, "DEMO.BIN", 5000);
  SentFile other = Encode(b, "OTHER.BIN", 4000);
  ASSERT_EQ(demo.parts.size(), 3u);
  ASSERT_EQ(other.parts.size(), 2u);
  e2e::RunResult r = b.Extract(Lines({PartMessage(demo, 1), PartMessage(other, 2), PartMessage(demo, 3),
                                      PartMessage(other, 1), PartMessage(demo, 2)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const char* line :
       {"***** DEMO.P01...Save ...Wait ...", "***** OTHER.P02...Save ...Wait ...", "***** DEMO.P03...Save ...Wait ...",
        "***** OTHER.P01...Save ...Decode...", "***** DEMO.P02...Save ...Decode..."}) {
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  }
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), demo.bytes);
  EXPECT_EQ(b.Read("KAMBU/CONVERT/OTHER.BIN"), other.bytes);
}

TEST(Decode, ASetSentTwiceInOneIncomingFileIsDecodedTwice) {
  Station b;
  SentFile sent = Encode(b, "DEMO.BIN", 4000);
  ASSERT_EQ(sent.parts.size(), 2u);
  e2e::RunResult r =
      b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2), PartMessage(sent, 2), PartMessage(sent, 1)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** DEMO.P02...Save ...Wait ...")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), sent.bytes);
  EXPECT_EQ(b.Read("KAMBU/DEMO.BIN"), sent.bytes);
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"Decoding successfull DEMO.BIN", "File is move in \\KAMBU\\CONVERT"}) +
                DecodeReport("Q1B", {"The file DEMO.BIN already exists in the CONVERT directory."}));
}

TEST(Decode, TheFileADecodeMadeIsMovedAndReportedWhateverItsName) {
  // An extension starting with "P" or "C", "COR" or ".7" in the name: no file of the set all
  // the same, and so the decoded file.
  for (const char* name : {"DEMO.PCX", "SCORE.BIN", "DEMO.7Z", "MANUAL.PDF", "SETUP.CAB", "DEMO.CDA"}) {
    Station b;
    SentFile sent = Encode(b, name, 100);
    e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1)}));
    EXPECT_EQ(r.exitCode, 0) << name << r.err;
    EXPECT_EQ(b.Read(std::string("KAMBU/CONVERT/") + name), sent.bytes) << name << r.out;
    EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"})) << name;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
              DecodeReport("Q1B", {std::string("Decoding successfull ") + name, "File is move in \\KAMBU\\CONVERT"}))
        << name;
  }
}

// Without 7PLUS.EXE the console and a report say that the set waits; its parts stay, and the
// next EXTRACT, with the decoder there, decodes them.
TEST(Decode, ASetLeftWithoutADecoderIsDecodedByTheNextExtract) {
  Station b;
  SentFile sent = Encode(b, "DEMO.BIN", 5000);
  ASSERT_EQ(sent.parts.size(), 3u);
  const std::string waits = "7PLUS.EXE not found, the set DEMO waits in \\KAMBU for a later EXTRACT.";
  e2e::RunResult r =
      b.Extract(Lines({PartMessage(sent, 1), PartMessage(sent, 2), PartMessage(sent, 3)}), receive::NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("***** DEMO.P03...Save ...Decode...\r\n" + waits + "\r\n")) << r.out;
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT", "DEMO.P01", "DEMO.P02", "DEMO.P03"}));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), DecodeReport("Q1B", {waits}));

  r = b.Extract(Lines({Message(kFromA, "no block here", "BBSA.REGION", {"Hello"})}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** DEMO.P01...Waiting ...Decode...")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), sent.bytes);
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {waits}) +
                DecodeReport("Q1B", {"Decoding successfull DEMO.BIN", "File is move in \\KAMBU\\CONVERT"}));
}

TEST(Decode, AFileOfTheBaseNameThatWasThereBeforeIsNoDecodedFile) {
  Station b;
  SentFile sent = Encode(b, "SMALL.BIN", 100);
  // Only SMALL.7PL counts for a single part, so the earlier file leaves the count alone.
  b.Write("KAMBU/SMALL.TXT", "an earlier file");
  e2e::RunResult r = b.Extract(Lines({PartMessage(sent, 1)}));
  ExpectConsoleStart(r.out, b.IncomingPath(), {"***** SMALL.7PL...Save ...Decode..."});
  EXPECT_EQ(b.Read("KAMBU/CONVERT/SMALL.BIN"), sent.bytes);
  EXPECT_EQ(b.Read("KAMBU/SMALL.TXT"), "an earlier file");
  EXPECT_FALSE(b.Has("KAMBU/CONVERT/SMALL.TXT"));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"Decoding successfull SMALL.BIN", "File is move in \\KAMBU\\CONVERT"}));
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
  explicit FailedDecode(const kambu_test::Release& releaseOfA = kambu_test::kKambu27)
      : a{"Q1A", "BBSA", 'C', releaseOfA} {}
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
  // The first message that a station queued, as the other station's host stores it with the
  // route line of the sending BBS.
  static std::string FirstMessageStored(const Station& from, const std::string& bbs) {
    std::vector<std::string> sent = FileLines(from.Host("BRAVLIN/BRAVLIN.IN"));
    auto end = std::find(sent.begin(), sent.end(), "/EX");
    EXPECT_GE(end - sent.begin(), 3) << "no whole message queued";
    if (end - sent.begin() < 3) return "";
    std::vector<std::string> body(sent.begin() + 3, end);
    return Lines({Message(sent[1], sent[2], bbs, body)});
  }
  // B's error-file message as A's host stores it.
  std::string ErrorFileAtA() const { return FirstMessageStored(b, "BBSB.REGION"); }
  // The correction file that A's 7PLUS.EXE builds for B's error file.
  std::string ExpectedCorrection() const {
    return SevenPlusResult(a, {{"DEMO.ERR", CrLf({"SP Q1B @ BBSB.REGION"}) + expectedErrorFile}},
                           {"DEMO.ERR", "C:\\BRAVLIN\\7PLSEND\\DEMO.BIN"}, "DEMO.COR");
  }

  Station a;
  Station b;
  SentFile damaged;
  std::string expectedErrorFile;
};

TEST_F(FailedDecode, TheErrorFileGoesBackToTheSender) {
  e2e::RunResult r = Receive(PartMessage(damaged, 2));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(
      r.out, b.IncomingPath(),
      {"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P03...Save ...Wait ...", "***** DEMO.P02...Save ...Decode..."});
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), ErrorFileMessage("SP Q1A @ BBSA.REGION < Q1B", "(7+) DEMO.ERR"));
  EXPECT_FALSE(b.Has("KAMBU/DEMO.ERR"));
  EXPECT_TRUE(b.Has("KAMBU/DEMO.7MF"));
  EXPECT_FALSE(b.Has("KAMBU/CONVERT/DEMO.BIN"));
}

TEST_F(FailedDecode, AnAuto7pSetGetsItsErrorFileThroughAuto7p) {
  struct Case {
    const char* marker;
    const char* title;
  };
  // The marker line's text before the part's name goes before the error file's name.
  for (const Case& c : {Case{"7+ DEMO.P02 <+AUTO7P", "7+ DEMO.ERR"}, Case{"DEMO.P02 <+AUTO7P", "DEMO.ERR"},
                        Case{"7+ OTHER.P02 <+AUTO7P", "DEMO.ERR"}}) {
    // Each case starts from a station without the set.
    std::remove(b.Host("BRAVLIN/BRAVLIN.IN").c_str());
    for (const std::string& file : b.List("KAMBU")) {
      if (file != "7PTEMP" && file != "CONVERT") std::remove(b.Host("KAMBU/" + file).c_str());
    }
    std::vector<std::string> last = {"SP AUTO7P < Q1A", c.marker, "R:260101/1200Z @:BBSA.REGION #:1"};
    last.insert(last.end(), damaged.parts[1].begin(), damaged.parts[1].end());
    last.push_back("/EX");
    e2e::RunResult r = Receive(last);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), ErrorFileMessage("SP AUTO7P @ BBSA.REGION < Q1B", c.title)) << c.marker;
  }
}

TEST_F(FailedDecode, WithoutARouteLineTheErrorFileStays) {
  e2e::RunResult r = Receive(PartMessage(damaged, 2, ""));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\r\n***** DEMO.ERR...No route line, not sent !\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(b.Read("KAMBU/DEMO.ERR"), expectedErrorFile);
  EXPECT_FALSE(b.Has("BRAVLIN/BRAVLIN.IN"));
}

// A header "<  Q1A" gives the answer "SP  @ BBSA.REGION": no station to send it to.
TEST_F(FailedDecode, WithoutASenderTheErrorFileStays) {
  std::vector<std::string> last = Message("SP Q1B @ BBSB <  Q1A", "(7+) part", "BBSA.REGION", damaged.parts[1]);
  e2e::RunResult r = Receive(last);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\r\n***** DEMO.ERR...No addressee, not sent !\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(b.Read("KAMBU/DEMO.ERR"), expectedErrorFile);
  EXPECT_FALSE(b.Has("BRAVLIN/BRAVLIN.IN"));
}

TEST_F(FailedDecode, PartsSavedUnderLowerCaseNamesStayWithTheirSet) {
  damaged = LowerCaseNames(damaged);
  e2e::RunResult r = Receive(PartMessage(damaged, 2));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(
      r.out, b.IncomingPath(),
      {"***** demo.p01...Save ...Wait ...", "***** demo.p03...Save ...Wait ...", "***** demo.p02...Save ...Decode..."});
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
  std::string expectedCorrection = ExpectedCorrection();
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

TEST_F(FailedDecode, TheCorrectionFileCompletesTheSet) {
  Receive(PartMessage(damaged, 2));
  a.Extract(ErrorFileAtA());
  std::remove(b.Host("BRAVLIN/BRAVLIN.IN").c_str());
  e2e::RunResult r = b.Extract(FirstMessageStored(a, "BBSA.REGION"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, b.IncomingPath(), {"***** DEMO.COR...Save ...Decode..."});
  EXPECT_EQ(b.Read("KAMBU/CONVERT/DEMO.BIN"), damaged.bytes);
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            DecodeReport("Q1B", {"Decoding successfull DEMO.BIN", "File is move in \\KAMBU\\CONVERT"}));
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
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

// Station A runs KAMBU 1.7a: it answers the error file in "\KAMBU", among the files that other
// stations sent, and goes on with the messages after it there.
class FailedDecodeAnsweredBy17a : public FailedDecode {
 protected:
  FailedDecodeAnsweredBy17a() : FailedDecode(kambu_test::kKambu17a) {}
};

TEST_F(FailedDecodeAnsweredBy17a, TheCorrectionFileIsBuiltAndQueuedInTheManagerDirectory) {
  Receive(PartMessage(damaged, 2));
  std::string expectedCorrection = ExpectedCorrection();
  ASSERT_FALSE(expectedCorrection.empty());
  // A part of another station's set of the same name waits in "\KAMBU": it is neither sent nor
  // deleted with the correction file.
  a.Write("KAMBU/DEMO.P01", "a waiting part\r\n");
  std::vector<std::string> before = {" go_7+. 001 of 002 OTHER.BIN", "code", " stop_7+. (OTHER.P01/02)"};
  std::vector<std::string> after = {" go_7+. 001 of 002 LATER.BIN", "code", " stop_7+. (LATER.P01/02)"};
  e2e::RunResult r = a.Extract(Lines({Message(kFromA, "T", "BBSB.REGION", before)}) + ErrorFileAtA() +
                               Lines({Message(kFromA, "T", "BBSB.REGION", after)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, a.IncomingPath(),
                     {"***** OTHER.P01...Save ...Wait ...", "***** DEMO.ERR...Save...Send COR File..."},
                     a.release().banner);
  EXPECT_TRUE(Has(r.out, "***** LATER.P01...Save ...Wait ...")) << r.out;

  const std::string banner = kambu_test::kKambu17a.banner;
  std::string partMessage = CrLf({"#", "SP Q1B @ BBSB.REGION < Q1A", "(7+) DEMO.COR"}) + expectedCorrection +
                            CrLf({"", "Send ERR-Files to Q1A @ BBSA", "/EX"});
  std::string report = CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", banner, "",
                             "A COR file of DEMO.BIN has been sent to SP Q1B @ BBSB.REGION", "", "",
                             "Number of 7+ messages : 1", "/EX"});
  EXPECT_EQ(a.Read("BRAVLIN/BRAVLIN.IN"), partMessage + report);
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"DEMO.P01", "LATER.P01", "OTHER.P01"}));
  EXPECT_EQ(a.Read("KAMBU/DEMO.P01"), "a waiting part\r\n");
  EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT"));
}

// Station B runs KAMBU 1.7a: each decode report is followed by an acknowledgement to the
// station that sent the set, unless that is an AUTO7P address.
TEST(Decode17a, AcknowledgementsToTheSendingStation) {
  struct Case {
    const char* what;
    std::vector<std::string> head;     // header, title and route lines
    bool takenInConvert;               // CONVERT holds a file of the decoded name
    std::vector<std::string> console;  // after the decoder's lines
    std::vector<std::string> acknowledgement;
  };
  const std::vector<std::string> ack = {"#",
                                        "SP Q1A @ BBSA.REGION < Q1B",
                                        "ACK: SMALL.BIN",
                                        kambu_test::kKambu17a.banner,
                                        "",
                                        "Decoding successfull SMALL.BIN in Q1B_PMS",
                                        "/EX"};
  const std::vector<Case> cases = {
      {"a station's address", {kFromA, "(7+) SMALL.7PL", "R:1 @:BBSA.REGION #:1"}, false, {}, ack},
      {"the decoded name taken in CONVERT", {kFromA, "(7+) SMALL.7PL", "R:1 @:BBSA.REGION #:1"}, true, {}, ack},
      {"an AUTO7P address", {"SP AUTO7P < Q1A", "SMALL.7PL <+AUTO7P", "R:1 @:BBSA.REGION #:1"}, false, {}, {}},
      {"no route line", {kFromA, "(7+) SMALL.7PL"}, false, {"***** SMALL.BIN...No route line, not acknowledged !"}, {}},
  };
  for (const Case& c : cases) {
    Station b(kambu_test::kKambu17a);
    SentFile sent = Encode(b, "SMALL.BIN", 100);
    ASSERT_EQ(sent.parts.size(), 1u);
    if (c.takenInConvert) b.Write("KAMBU/CONVERT/SMALL.BIN", "an earlier file");
    std::vector<std::string> message = c.head;
    message.insert(message.end(), sent.parts[0].begin(), sent.parts[0].end());
    message.push_back("/EX");
    e2e::RunResult r = b.Extract(Lines({message}));
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    ExpectConsoleStart(r.out, b.IncomingPath(), {"***** SMALL.7PL...Save ...Decode..."}, b.release().banner);
    for (const std::string& line : c.console) EXPECT_TRUE(Has(r.out, line)) << c.what << r.out;
    std::vector<std::string> report = {"#", "SP Q1B < KAMBU", "KAMBU Report.", kambu_test::kKambu17a.banner, ""};
    if (c.takenInConvert) {
      report.push_back("The file SMALL.BIN already exists in the CONVERT directory.");
    } else {
      report.insert(report.end(), {"Decoding successfull SMALL.BIN", "File is move in \\KAMBU\\CONVERT"});
    }
    report.push_back("/EX");
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), CrLf(report) + (c.acknowledgement.empty() ? "" : CrLf(c.acknowledgement)))
        << c.what;
    EXPECT_EQ(b.Read(c.takenInConvert ? "KAMBU/SMALL.BIN" : "KAMBU/CONVERT/SMALL.BIN"), sent.bytes) << c.what;
  }
}

// The first EXTRACT of 1.7a makes "\KAMBU" with "CONVERT"; a "\KAMBU" without it stops the
// run when a decoded file is to be moved there.
TEST(Decode17a, AManagerDirectoryWithoutConvertEndsTheRunAtTheMove) {
  Station b(kambu_test::kKambu17a);
  SentFile sent = Encode(b, "SMALL.BIN", 100);
  b.MakeDirs({"KAMBU"});
  std::string incoming = Lines({Message(kFromA, "(7+) SMALL.7PL", "BBSA.REGION", sent.parts[0])});
  e2e::RunResult r = b.Extract(incoming);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, CrLf({"Runtime error 3: path not found: C:\\KAMBU\\SMALL.BIN to C:\\KAMBU\\CONVERT\\SMALL.BIN"}));
  EXPECT_EQ(b.Read("KAMBU/SMALL.BIN"), sent.bytes);
  EXPECT_EQ(b.Read("BRAVLIN/INCOMING.TXT"), incoming);
  EXPECT_FALSE(b.Has("BRAVLIN/BRAVLIN.IN"));
}

}  // namespace

namespace {

// Files that another 7plus program wrote (LF line ends, lower-case file names, 48-bit time
// stamps), wrapped in mail as a BBS stores it: a BID after the sender, two route lines of which
// the last names the BBS of origin, blank lines and mail lines around the block.
std::string VectorFile(const std::string& below) { return std::string(SEVENPLUS_VECTORS) + "/" + below; }

std::vector<std::string> BbsMail(const std::string& to, const std::string& title,
                                 const std::vector<std::string>& block) {
  std::vector<std::string> lines = {"SP " + to + " < DG1XYZ $12345_DB0ABC",
                                    title,
                                    "R:260101/1200z @:DB0ABC.#BAY.DEU.EU [Munich] #:1234 $:12345_DB0ABC",
                                    "R:260101/1100z @:DB0XYZ.#BAY.DEU.EU [Nuremberg] #:99",
                                    "",
                                    "From: DG1XYZ @ DB0XYZ.#BAY.DEU.EU",
                                    "To  : " + to,
                                    ""};
  lines.insert(lines.end(), block.begin(), block.end());
  lines.insert(lines.end(), {"", "73 de DG1XYZ", "/EX"});
  return lines;
}

// Every file of a vector directory as one mail, the last part first.
std::string MailsOfVectorFiles(const std::string& dirBelow) {
  std::vector<std::string> files = e2e::ListDir(VectorFile(dirBelow));
  std::vector<std::vector<std::string>> mails;
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    mails.push_back(BbsMail("Q1B @ BBSB.REGION", "7+ " + *file, FileLines(VectorFile(dirBelow + "/" + *file))));
  }
  return Lines(mails);
}

TEST(ForeignSevenPlus, SetsAreDecoded) {
  struct Case {
    const char* vector;
    const char* input;
    const char* decoded;
  };
  for (const Case& c : {Case{"v1_one", "one.bin", "ONE.BIN"}, Case{"v3_5000", "p5000.bin", "P5000.BIN"},
                        Case{"v4_long", "My Long Name.data", "MY_LONG_.DAT"}}) {
    Station b;
    e2e::RunResult r = b.Extract(MailsOfVectorFiles(std::string(c.vector) + "/encoded"));
    EXPECT_EQ(r.exitCode, 0) << c.vector << r.err;
    EXPECT_EQ(b.Read(std::string("KAMBU/CONVERT/") + c.decoded),
              e2e::ReadFile(VectorFile(std::string(c.vector) + "/input/" + c.input)))
        << c.vector;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), DecodeReport("Q1B", {std::string("Decoding successfull ") + c.decoded,
                                                                 "File is move in \\KAMBU\\CONVERT"}))
        << c.vector;
    EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"})) << c.vector;
  }
}

TEST(ForeignSevenPlus, ADamagedSetGetsItsErrorFileSentToTheBbsOfOrigin) {
  Station b;
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& file : e2e::ListDir(VectorFile("v3_5000/damaged"))) {
    parts.push_back({file, CrLf(FileLines(VectorFile("v3_5000/damaged/" + file)))});
  }
  std::string expectedErrorFile = SevenPlusResult(b, parts, {"P5000", "-k"}, "P5000.ERR");
  ASSERT_FALSE(expectedErrorFile.empty());
  e2e::RunResult r = b.Extract(MailsOfVectorFiles("v3_5000/damaged"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, b.IncomingPath(),
                     {"***** P5000.P03...Save ...Wait ...", "***** P5000.P02...Save ...Wait ...",
                      "***** P5000.P01...Save ...Decode..."});
  std::vector<std::string> message = {"#", "SP DG1XYZ @ DB0XYZ.#BAY.DEU.EU < Q1B", "(7+) P5000.ERR", Banner(), ""};
  for (const std::string& line : TextLines(expectedErrorFile)) message.push_back(line);
  message.insert(message.end(), {"", "Send COR-File to Q1B @ BBSB", "/EX"});
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), CrLf(message));
}

TEST(ForeignSevenPlus, AnErrorFileIsAnsweredWithACorrectionFile) {
  Station a("Q1A", "BBSA");
  a.Write("BRAVLIN/7PLSEND/P5000.BIN", e2e::ReadFile(VectorFile("v3_5000/input/p5000.bin")));
  std::vector<std::string> errorFile = FileLines(VectorFile("v3_5000/after_decode/p5000.err"));
  std::string savedErrorFile = CrLf({"SP DG1XYZ @ DB0XYZ.#BAY.DEU.EU"}) + CrLf(errorFile);
  std::string expectedCorrection = SevenPlusResult(a, {{"P5000.ERR", savedErrorFile}},
                                                   {"P5000.ERR", "C:\\BRAVLIN\\7PLSEND\\P5000.BIN"}, "P5000.COR");
  ASSERT_FALSE(expectedCorrection.empty());
  e2e::RunResult r = a.Extract(Lines({BbsMail("Q1A @ BBSA.REGION", "7+ p5000.err", errorFile)}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectConsoleStart(r.out, a.IncomingPath(), {"***** P5000.ERR...Save...Send COR File..."});
  std::string partMessage = CrLf({"#", "SP DG1XYZ @ DB0XYZ.#BAY.DEU.EU < Q1A", "(7+) P5000.COR", Banner(), ""}) +
                            expectedCorrection + CrLf({"", "Please Send ERR-Files to Q1A @ BBSA", "/EX"});
  std::string report = CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", Banner(), "",
                             "A COR file of P5000.BIN has been sent to SP DG1XYZ @ DB0XYZ.#BAY.DEU.EU", "", "",
                             "Number of 7+ messages : 1", "/EX"});
  EXPECT_EQ(a.Read("BRAVLIN/BRAVLIN.IN"), partMessage + report);
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
}

}  // namespace

namespace {

// Station A is drive C:, station B drive D:; the host's bravlin sees both. Each station runs
// either release; a 1.7a station encodes in its TEMP, C:\TEMP or D:\TEMP.
struct ReleasePair {
  const kambu_test::Release* a;
  const kambu_test::Release* b;
};

class RoundTrip : public ::testing::TestWithParam<ReleasePair> {
 protected:
  RoundTrip() {
    a.MakeDirs({"TEMP"});
    a.SetEnv("DOS_TEMP", "C:\\TEMP");
    b.MakeDirs({"TEMP"});
    b.SetEnv("DOS_TEMP", "D:\\TEMP");
  }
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
  // A file of the sending station's work directory: its host name, and the name the request
  // gives (the same, or its 8.3 alias), which the receiving station reports too.
  struct SentName {
    std::string host;
    std::string dos;
  };
  void LoseALineAndCorrectIt(const SentName& name = {"DEMO.BIN", "DEMO.BIN"}) const;

  Station a{"Q1A", "BBSA", 'C', *GetParam().a};
  Station b{"Q1B", "BBSB", 'D', *GetParam().b};
};

// A sends a file of C:\BRAVLIN\7PLSEND (DEMO.BIN); a line is lost on the way to B; B's error
// file, A's correction file, and B decodes the file under the sender's host name.
void RoundTrip::LoseALineAndCorrectIt(const SentName& name) const {
  const std::string managerOfA = a.release().program, managerOfB = b.release().program;
  const std::string base = name.dos.substr(0, name.dos.find('.'));
  std::string sent = SourceBytes(6000);
  a.Write("BRAVLIN/7PLSEND/" + name.host, sent);
  a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", name.dos, "KAMBU TO SP Q1B @ BBSB"}));
  e2e::RunResult r = AtA(managerOfA, {"REQUEST.TXT"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = ForwardAToB();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  The file " + name.dos + " will be sent to : SP Q1B @ BBSB")) << r.out;

  // A code line of part 2 is lost on the way.
  std::vector<std::string> incoming = TextLines(b.Read("BRAVLIN/INCOMING.TXT"));
  auto start = std::find_if(incoming.begin(), incoming.end(),
                            [](const std::string& line) { return line.find("go_7+. 002 of") != std::string::npos; });
  ASSERT_NE(start, incoming.end());
  incoming.erase(start + 4);
  b.Write("BRAVLIN/INCOMING.TXT", CrLf(incoming));

  r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT", managerOfB});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(b.Has("KAMBU/" + base + ".7MF"));
  r = ForwardBToA();
  EXPECT_TRUE(Has(r.out, "Forwarded from BBSB.REGION: SP Q1A @ BBSA.REGION < Q1B | (7+) " + base + ".ERR")) << r.out;

  r = AtA("bravlin", {"EXTRACT", "C:\\BRAVLIN\\INCOMING.TXT", managerOfA});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** " + base + ".ERR...Save...Send COR File...")) << r.out;
  r = ForwardAToB();
  EXPECT_TRUE(Has(r.out, "Forwarded from BBSA.REGION: SP Q1B @ BBSB.REGION < Q1A | (7+) " + base + ".COR")) << r.out;
  EXPECT_TRUE(Has(r.out, "  A COR file of " + name.dos + " has been sent to SP Q1B @ BBSB.REGION")) << r.out;

  r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT", managerOfB});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "***** " + base + ".COR...Save ...Decode...")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/" + name.host), sent);
  r = ForwardBToA();
  EXPECT_TRUE(Has(r.out, "  Decoding successfull " + name.dos)) << r.out;
  // Release 1.7a acknowledges the decoded file to the station that sent it.
  EXPECT_EQ(Has(r.out, "Forwarded from BBSB.REGION: SP Q1A @ BBSA.REGION < Q1B | ACK: " + name.dos),
            GetParam().b == &kambu_test::kKambu17a)
      << r.out;
  if (GetParam().b == &kambu_test::kKambu17a) {
    // A's KAMBU passes over the acknowledgement, a message without a 7plus block.
    r = AtA("bravlin", {"EXTRACT", "C:\\BRAVLIN\\INCOMING.TXT", managerOfA});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("*****"), std::string::npos) << r.out;
  }
  EXPECT_EQ(b.List("KAMBU"), b.release().managerDirs);
  EXPECT_EQ(a.List("KAMBU"), a.release().managerDirs);
  EXPECT_TRUE(a.List("TEMP").empty());
  EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
}

TEST_P(RoundTrip, ALostLineComesBackThroughTheErrorAndCorrectionFiles) { LoseALineAndCorrectIt(); }

// The encoder runs in "\KAMBU\7PTEMP", the correction builder too: a work directory typed
// relative to the start directory must name the same place there.
TEST_P(RoundTrip, ARelativeWorkDirectorySendsAndAnswers) {
  a.WriteConfig({"Q1A", "BBSA", "7PLSEND\\", "3000"});
  std::string record = a.Read("BRAVLIN/KAMBU.CFG");
  LoseALineAndCorrectIt();
  EXPECT_EQ(a.Read("BRAVLIN/KAMBU.CFG"), record);
}

INSTANTIATE_TEST_SUITE_P(Releases, RoundTrip,
                         ::testing::Values(ReleasePair{&kambu_test::kKambu27, &kambu_test::kKambu27},
                                           ReleasePair{&kambu_test::kKambu17a, &kambu_test::kKambu27},
                                           ReleasePair{&kambu_test::kKambu27, &kambu_test::kKambu17a},
                                           ReleasePair{&kambu_test::kKambu17a, &kambu_test::kKambu17a}),
                         [](const ::testing::TestParamInfo<ReleasePair>& info) {
                           return info.param.a->testName + "To" + info.param.b->testName;
                         });

// The decoded file and the host's message bounds, between two stations of release 2.7.
class RoundTripOf27 : public RoundTrip {};

// A one-part file received three times: the first goes to the convert directory, the second
// waits in "\\KAMBU" as its name is taken there, the third leaves the second as it is.
TEST_P(RoundTripOf27, ADecodedFileNeverOverwritesOneOfItsNameWaitingInKambu) {
  a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "NEWS.ZIP", "KAMBU TO SP Q1B @ BBSB"}));
  auto sendAndReceive = [this](const std::string& bytes) {
    a.Write("BRAVLIN/7PLSEND/NEWS.ZIP", bytes);
    EXPECT_EQ(AtA("kambu", {"REQUEST.TXT"}).exitCode, 0);
    EXPECT_EQ(ForwardAToB().exitCode, 0);
    std::remove(b.Host("BRAVLIN/BRAVLIN.IN").c_str());
    e2e::RunResult r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "***** NEWS.7PL...Save ...Decode...")) << r.out;
    return b.Read("BRAVLIN/BRAVLIN.IN");
  };
  const std::string first = SourceBytes(100), second(100, '2'), third(100, '3');
  EXPECT_EQ(sendAndReceive(first),
            DecodeReport("Q1B", {"Decoding successfull NEWS.ZIP", "File is move in \\KAMBU\\CONVERT"}));
  EXPECT_EQ(sendAndReceive(second),
            DecodeReport("Q1B", {"The file NEWS.ZIP already exists in the CONVERT directory."}));
  EXPECT_EQ(sendAndReceive(third),
            DecodeReport("Q1B", {"The file NEWS.ZIP was not decoded, one of its name is waiting in \\KAMBU"}));
  EXPECT_EQ(b.Read("KAMBU/CONVERT/NEWS.ZIP"), first);
  EXPECT_EQ(b.Read("KAMBU/NEWS.ZIP"), second);
  // The third set stays as it came, for the SysOp to decode once the waiting file is gone.
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT", "NEWS.7PL", "NEWS.ZIP"}));
  std::remove(b.Host("KAMBU/NEWS.ZIP").c_str());
  EXPECT_EQ(b.SevenPlus("KAMBU", {"NEWS", "-k"}).exitCode, 0);
  EXPECT_EQ(b.Read("KAMBU/NEWS.ZIP"), third);
}

// A name line "/EXPORT.bin///..." would end the part message at the host and leave the set
// waiting for its first part.
TEST_P(RoundTripOf27, AFileWhoseNameStartsWithEXInAnotherCaseArrives) {
  std::string sent = SourceBytes(5000);
  a.Write("BRAVLIN/7PLSEND/EXPORT.bin", sent);
  a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "EXPORT.BIN", "KAMBU TO SP Q1B @ BBSB"}));
  ASSERT_EQ(AtA("kambu", {"REQUEST.TXT"}).exitCode, 0);
  e2e::RunResult r = ForwardAToB();
  EXPECT_TRUE(Has(r.out, "  Number of 7+ messages : 3")) << r.out;
  r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.Read("KAMBU/CONVERT/EXPORT.BIN"), sent);
  EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
  r = ForwardBToA();
  EXPECT_TRUE(Has(r.out, "  Decoding successfull EXPORT.BIN")) << r.out;
}

// A file of a long host name, requested by its 8.3 alias, arrives under its long name where that
// name is safe on the receiving station, else under its alias.
TEST_P(RoundTripOf27, AFileRequestedByItsAliasArrivesUnderItsLongName) {
  struct Case {
    const char* sent;      // the sender's host name
    const char* received;  // the receiver's host name in \KAMBU\CONVERT
  } cases[] = {{"longfilename.jpeg", "longfilename.jpeg"}, {"long file name.jpeg", "LONGFI~1.JPE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    std::string sent = SourceBytes(5000);
    a.Write(std::string("BRAVLIN/7PLSEND/") + c.sent, sent);
    a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "LONGFI~1.JPE", "KAMBU TO SP Q1B @ BBSB"}));
    ASSERT_EQ(AtA("kambu", {"REQUEST.TXT"}).exitCode, 0);
    e2e::RunResult r = ForwardAToB();
    EXPECT_TRUE(Has(r.out, "  The file LONGFI~1.JPE will be sent to : SP Q1B @ BBSB")) << r.out;
    EXPECT_TRUE(Has(r.out, "Forwarded from BBSA.REGION: SP Q1B @ BBSB < Q1A | (7+) LONGFI~1.P01 [1/3]")) << r.out;
    r = AtB("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(b.List("KAMBU/CONVERT"), std::vector<std::string>{c.received}) << r.out;
    EXPECT_EQ(b.Read(std::string("KAMBU/CONVERT/") + c.received), sent);
    EXPECT_EQ(b.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
    std::filesystem::remove(a.Host(std::string("BRAVLIN/7PLSEND/") + c.sent));
    std::filesystem::remove(b.Host(std::string("KAMBU/CONVERT/") + c.received));
    std::filesystem::remove(a.Host("BRAVLIN/BRAVLIN.IN"));
    std::filesystem::remove(b.Host("BRAVLIN/BRAVLIN.IN"));
  }
}

// The error and correction files of a file sent by its alias name the alias, and the file
// arrives under its long name.
TEST_P(RoundTripOf27, ALostLineOfAFileSentByItsAliasComesBack) {
  LoseALineAndCorrectIt({"longfilename.jpeg", "LONGFI~1.JPE"});
}

INSTANTIATE_TEST_SUITE_P(Release27, RoundTripOf27,
                         ::testing::Values(ReleasePair{&kambu_test::kKambu27, &kambu_test::kKambu27}),
                         [](const ::testing::TestParamInfo<ReleasePair>&) { return std::string("Kambu27ToKambu27"); });

}  // namespace
