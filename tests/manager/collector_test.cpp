// The EXTRACT mode run as the host runs it, on messages whose 7plus blocks are built by hand:
// the header and block phases, what is saved where, and every console text of the collector.
// 7PLUS.EXE is kept out of reach here, or a probe stands in for it; decoding with it is tested
// beside the decode step. The cases run with both releases, then come those of one release.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/manager/receive_station.h"

namespace {

using e2e::CrLf;
using kambu_test::kKambu17a;
using kambu_test::kKambu27;
using kambu_test::Release;
using receive::Lines;
using receive::Message;
using receive::NoSevenPlus;
using receive::Station;

const char* const kIncoming = "C:\\BRAVLIN\\INCOMING.TXT";
const char* const kFromA = "SP Q1B @ BBSB < Q1A";

std::vector<std::string> PartBlock(int number, int count, const std::string& base = "DEMO") {
  char start[80], stop[80];
  std::snprintf(start, sizeof start, " go_7+. %03d of %03d %s.BIN     0005000 0A00 028 (7PLUS v2.2) x", number, count,
                base.c_str());
  std::snprintf(stop, sizeof stop, " stop_7+. (%s.P%02X/%02X) [58CF645C]", base.c_str(), number, count);
  return {start, "code line one of the part", "code line two of the part", stop};
}

std::vector<std::string> Prepend(const std::string& first, std::vector<std::string> lines) {
  lines.insert(lines.begin(), first);
  return lines;
}

// A message as the last of its file, without its "/EX": what a block leaves in KAMBU.TMP stays
// there, for the "/EX" line would start a new message and empty it.
std::vector<std::string> Unended(std::vector<std::string> message) {
  message.pop_back();
  return message;
}

class Collector : public ::testing::TestWithParam<const Release*> {
 protected:
  const Release& release() const { return *GetParam(); }
  // The console of one EXTRACT run: the heading and the collector's lines.
  std::string Console(const std::vector<std::string>& lines) const {
    std::vector<std::string> all = {release().banner, "", std::string("Search for 7+ Files in ") + kIncoming + " ...",
                                    ""};
    all.insert(all.end(), lines.begin(), lines.end());
    return CrLf(all);
  }
  // Without 7PLUS.EXE a complete set waits: the console line and the report to the SysOp.
  static std::string DecoderMissing(const std::string& base) {
    return "7PLUS.EXE not found, the set " + base + " waits in \\KAMBU for a later EXTRACT.";
  }
  std::string DecoderMissingReport(const std::string& call, const std::string& base) const {
    return CrLf({"#", "SP " + call + " < KAMBU", "KAMBU Report.", release().banner, "", DecoderMissing(base), "/EX"});
  }
  // "\KAMBU" after a run: the release's directories and the files named, sorted.
  std::vector<std::string> InKambu(const std::vector<std::string>& files) const {
    std::vector<std::string> names = release().managerDirs;
    names.insert(names.end(), files.begin(), files.end());
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string ReleaseName(const ::testing::TestParamInfo<const Release*>& info) { return info.param->testName; }

TEST_P(Collector, SavesTheThreePartsOfASetArrivingOutOfOrder) {
  Station b(release());
  struct Arrival {
    int part;
    std::vector<std::string> console;
  };
  for (const Arrival& arrival :
       {Arrival{1, {"***** DEMO.P01...Save ...Wait ..."}}, Arrival{3, {"***** DEMO.P03...Save ...Wait ..."}},
        Arrival{2, {"***** DEMO.P02...Save ...Decode...", DecoderMissing("DEMO")}}}) {
    e2e::RunResult r =
        b.Extract(Lines({Message(kFromA, "(7+) DEMO.P0x", "BBSA.REGION", PartBlock(arrival.part, 3))}), NoSevenPlus());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Console(arrival.console));
    EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
  }
  // 7PLUS.EXE cannot be found: nothing is decoded, the set stays as it was saved, and the
  // SysOp is told.
  EXPECT_EQ(b.List("KAMBU"), InKambu({"DEMO.P01", "DEMO.P02", "DEMO.P03"}));
  EXPECT_EQ(b.Read("KAMBU/DEMO.P03"), CrLf(Prepend("SP Q1A @ BBSA.REGION", PartBlock(3, 3))));
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), DecoderMissingReport("Q1B", "DEMO"));
}

TEST_P(Collector, SavesEveryBlockOfOneIncomingFile) {
  Station b(release());
  e2e::RunResult r = b.Extract(Lines({Message(kFromA, "no block here", "BBSA.REGION", {"Hello", "73"}),
                                      Message(kFromA, "(7+) ONE.7PL", "BBSA.REGION", PartBlock(1, 1, "ONE")),
                                      Message(kFromA, "(7+) TWO.P01", "BBSA.REGION", PartBlock(1, 2, "TWO")),
                                      Message(kFromA, "(7+) NONE.P01", "BBSA.REGION", PartBlock(1, 0, "NONE"))}),
                               NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0);
  // The stop line of a single part names the part "ONE.P01": the count of 1 wants "ONE.7PL".
  // A count of 000 is no count: nothing is counted and the part is decoded at once.
  EXPECT_EQ(r.out, Console({"***** ONE.P01...Save ...Wait ...", "***** TWO.P01...Save ...Wait ...",
                            "***** NONE.P01...Save ...Decode...", DecoderMissing("NONE")}));
  EXPECT_EQ(b.List("KAMBU"), InKambu({"NONE.P01", "ONE.P01", "TWO.P01"}));
}

// Messages without a block leave no block file, not even one left from before; a block
// between them is saved, and the block file it leaves when incomplete goes with the next one.
TEST_P(Collector, MessagesWithoutABlockLeaveNoBlockFile) {
  Station b(release());
  // A first run makes the manager's directories; a block file is left in them.
  b.Extract(Lines({Message(kFromA, "before", "BBSA.REGION", {"73"})}), NoSevenPlus());
  b.Write("KAMBU/KAMBU.TMP", "left from an earlier run\r\n");
  std::vector<std::string> incomplete = {kFromA, "T", "R:1 @:BBSA #:1", " go_7+. 001 of 002 HALF.BIN", "code", "/EX"};
  e2e::RunResult r = b.Extract(Lines({Message(kFromA, "first", "BBSA.REGION", {"Hello", "73"}),
                                      Message(kFromA, "second", "BBSA.REGION", {"Hello again"}),
                                      Message(kFromA, "(7+) TWO.P01", "BBSA.REGION", PartBlock(1, 2, "TWO")),
                                      Message(kFromA, "third", "BBSA.REGION", {"73"}), incomplete,
                                      Message(kFromA, "fourth", "BBSA.REGION", {"73"})}),
                               NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Console({"***** TWO.P01...Save ...Wait ..."}));
  EXPECT_EQ(b.List("KAMBU"), InKambu({"TWO.P01"}));
}

TEST_P(Collector, RouteLinesAndSendersMakeTheAnswerDestination) {
  struct Case {
    const char* what;
    std::vector<std::string> head;  // the lines before the block
    const char* destination;
  };
  const std::vector<Case> cases = {
      {"one route line", {kFromA, "T", "R:260101/1200Z @:BBSA.REGION #:1"}, "SP Q1A @ BBSA.REGION"},
      {"the last of two route lines",
       {kFromA, "T", "R:260101/1200Z @:BBSX.REGION #:1", "R:260101/1100Z @:BBSA.REGION #:2"},
       "SP Q1A @ BBSA.REGION"},
      {"no route line", {kFromA, "T"}, ""},
      {"a route without a colon", {kFromA, "T", "R:260101/1200Z @BBSA.REGION [City]"}, "SP Q1A @ BBSA.REGION [City]"},
      {"a sender with a BID", {"SP Q1B @ BBSB < Q1A $BID123", "T", "R:1 @:BBSA #:1"}, "SP Q1A @ BBSA"},
      {"a blank before the sender", {"SP Q1B @ BBSB <  Q1A", "T", "R:1 @:BBSA #:1"}, "SP  @ BBSA"},
      {"AUTO7P before the route", {"SP AUTO7P < Q1A", "DEMO.P01 <+AUTO7P", "R:1 @:BBSA #:1"}, "SP AUTO7P @ BBSA"},
      {"AUTO7P after the route", {"SP AUTO7P < Q1A", "R:1 @:BBSA #:1", "DEMO.P01 <+AUTO7P"}, "SP Q1A @ BBSA"},
  };
  for (const Case& c : cases) {
    Station b(release());
    std::vector<std::string> message = c.head;
    for (const std::string& line : PartBlock(1, 2)) message.push_back(line);
    message.push_back("/EX");
    e2e::RunResult r = b.Extract(Lines({message}), NoSevenPlus());
    EXPECT_EQ(r.out, Console({"***** DEMO.P01...Save ...Wait ..."})) << c.what;
    EXPECT_EQ(b.Read("KAMBU/DEMO.P01"), CrLf(Prepend(c.destination, PartBlock(1, 2)))) << c.what;
  }
}

TEST_P(Collector, BlocksThatAreNotSaved) {
  struct Case {
    const char* what;
    std::vector<std::string> block;
    std::vector<std::string> console;  // a refused name is shown, unless it has a directory part
  };
  std::vector<Case> cases = {
      {"a drive in the name", {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (C:X.P01/02)"}, {}},
      {"a directory in the name", {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (..\\X.P01/02)"}, {}},
      {"a slash in the name", {" go_text. SUB/X.COR", "code", " stop_text."}, {}},
      {"the name ..", {" go_text. ..", "code", " stop_text."}, {"***** .....Bad name, refused !"}},
      {"a name of dots only",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (.../02)"},
       {"***** ......Bad name, refused !"}},
      {"a name without a base name",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (.P01/02)"},
       {"***** .P01...Bad name, refused !"}},
      {"a wildcard in the name",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (*.P01/02)"},
       {"***** *.P01...Bad name, refused !"}},
      {"a delete character in the name",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (X\x7F.P01/02)"},
       {"***** X?.P01...Bad name, refused !"}},
      {"an escape character in the name",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (\x1B[2J.P01/02)"},
       {"***** ?[2J.P01...Bad name, refused !"}},
      {"a name that reads as a switch",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (-F.P01/02)"},
       {"***** -F.P01...Bad name, refused !"}},
      {"a metafile's name",
       {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. (X.7MF/02)"},
       {"***** X.7MF...Bad name, refused !"}},
      {"an index file's name", {" go_text. X.7IX", "code", " stop_text."}, {"***** X.7IX...Bad name, refused !"}},
      {"the name of a decoded file",
       {" go_text. NEWS.ZIP", "code", " stop_text."},
       {"***** NEWS.ZIP...Bad name, refused !"}},
      {"no name in the stop line", {" go_7+. 001 of 002 X.BIN", "code", " stop_7+. X.P01"}, {}},
      {"a correction file without its metafile",
       {" go_text. X.COR", "7PLUS correction: X.BIN 1 001", " stop_text."},
       {}},
      {"a lower-case correction file without its metafile",
       {" go_text. x.cor", "7PLUS correction: X.BIN 1 001", " stop_text."},
       {}},
  };
  // Release 1.7a keeps such a count modulo 256 (below).
  if (GetParam() == &kKambu27) {
    cases.push_back({"more than 255 parts", {" go_7+. 001 of 300 X.BIN", "code", " stop_7+. (X.P01/2C)"}, {}});
  }
  for (const Case& c : cases) {
    Station b(release());
    e2e::RunResult r = b.Extract(Lines({Unended(Message(kFromA, "T", "BBSA", c.block))}), NoSevenPlus());
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, Console(c.console)) << c.what;
    EXPECT_EQ(b.List("KAMBU"), InKambu({"KAMBU.TMP"})) << c.what;
    EXPECT_EQ(b.Read("KAMBU/KAMBU.TMP"), CrLf(Prepend("SP Q1A @ BBSA", c.block))) << c.what;
    // With its "/EX" the next message empties KAMBU.TMP and, holding no block, deletes it; the
    // collector goes on with the message after it.
    r = b.Extract(Lines({Message(kFromA, "T", "BBSA", c.block), Message(kFromA, "T", "BBSA", PartBlock(1, 2))}),
                  NoSevenPlus());
    std::vector<std::string> console = c.console;
    console.push_back("***** DEMO.P01...Save ...Wait ...");
    EXPECT_EQ(r.out, Console(console)) << c.what;
    EXPECT_EQ(b.List("KAMBU"), InKambu({"DEMO.P01"})) << c.what;
  }
}

TEST_P(Collector, IncompleteAndUnendedBlocks) {
  Station b(release());
  // A block that an "/EX" line ends is incomplete: it stays in KAMBU.TMP until the next message.
  std::vector<std::string> incomplete = {kFromA, "T", "R:1 @:BBSA #:1", " go_7+. 001 of 002 DEMO.BIN", "code", "/EX"};
  e2e::RunResult r = b.Extract(Lines({incomplete}), NoSevenPlus());
  EXPECT_EQ(r.out, Console({}));
  EXPECT_EQ(b.Read("KAMBU/KAMBU.TMP"), CrLf({"SP Q1A @ BBSA", " go_7+. 001 of 002 DEMO.BIN", "code", "/EX"}));

  // A start line that is the last line of the file: no block.
  r = b.Extract(CrLf({kFromA, "T", " go_7+. 001 of 002 DEMO.BIN"}), NoSevenPlus());
  EXPECT_EQ(r.out, Console({}));
  EXPECT_FALSE(b.Has("KAMBU/KAMBU.TMP"));

  // A file that ends inside a block is a complete block; the name comes from its last line.
  r = b.Extract(CrLf({kFromA, "T", "R:1 @:BBSA #:1", " go_7+. 001 of 002 DEMO.BIN", "code (DEMO.P01/02)"}),
                NoSevenPlus());
  EXPECT_EQ(r.out, Console({"***** DEMO.P01...Save ...Wait ..."}));
  EXPECT_EQ(b.Read("KAMBU/DEMO.P01"), CrLf({"SP Q1A @ BBSA", " go_7+. 001 of 002 DEMO.BIN", "code (DEMO.P01/02)"}));
  EXPECT_FALSE(b.Has("KAMBU/KAMBU.TMP"));
}

TEST_P(Collector, APartPresentAlreadyInAnyLetterCase) {
  Station b(release());
  b.Write("KAMBU/demo.p01", "earlier\r\n");
  // Looked for before the set's metafile: a present part is no refused part.
  b.Write("KAMBU/DEMO.7MF", std::string(10, '\0'));
  e2e::MakeDirs(b.Host("KAMBU/DEMO.P02"));
  b.Write("KAMBU/DEMO.P03", "earlier\r\n");
  // A name's trailing dots are dropped, as DOS does: "DEMO.P03." is the present DEMO.P03.
  std::vector<std::string> trailingDot = {" go_7+. 003 of 003 DEMO.BIN", "code", " stop_7+. (DEMO.P03./03)"};
  e2e::RunResult r =
      b.Extract(Lines({Message(kFromA, "T", "BBSA", PartBlock(1, 3)), Message(kFromA, "T", "BBSA", trailingDot),
                       Unended(Message(kFromA, "T", "BBSA", PartBlock(2, 3)))}),
                NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** DEMO.P01...Already exist !", "***** DEMO.P03....Already exist !",
                            "***** DEMO.P02...Already exist !"}));
  EXPECT_EQ(b.Read("KAMBU/DEMO.P03"), "earlier\r\n");
  EXPECT_EQ(b.Read("KAMBU/demo.p01"), "earlier\r\n");
  EXPECT_EQ(b.Read("KAMBU/KAMBU.TMP"), CrLf(Prepend("SP Q1A @ BBSA", PartBlock(2, 3))));
}

TEST_P(Collector, APartOfOneRunIsThereForTheMessagesAfterIt) {
  // Saved parts wait for their flush under other names until the set is whole or the run ends:
  // the same part again is the one saved, another block of its name finds it, and the set's
  // count holds it.
  Station b(release());
  std::vector<std::string> other = PartBlock(1, 3);
  other[1] = "another code line";
  // DOS drops the dots that end a name: "DEMO.P01." is DEMO.P01.
  std::vector<std::string> otherDotted = other;
  otherDotted.back() = " stop_7+. (DEMO.P01./03)";
  e2e::RunResult r =
      b.Extract(Lines({Message(kFromA, "T", "BBSA", PartBlock(1, 3)), Message(kFromA, "T", "BBSA", PartBlock(1, 3)),
                       Message(kFromA, "T", "BBSA", other), Message(kFromA, "T", "BBSA", otherDotted),
                       Message(kFromA, "T", "BBSA", PartBlock(2, 3)), Message(kFromA, "T", "BBSA", PartBlock(3, 3))}),
                NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** DEMO.P01...Save ...Wait ...", "***** DEMO.P01...Save ...Wait ...",
                            "***** DEMO.P01...Already exist !", "***** DEMO.P01....Already exist !",
                            "***** DEMO.P02...Save ...Wait ...", "***** DEMO.P03...Save ...Decode...",
                            DecoderMissing("DEMO")}));
  EXPECT_EQ(b.List("KAMBU"), InKambu({"DEMO.P01", "DEMO.P02", "DEMO.P03"}));
  EXPECT_EQ(b.Read("KAMBU/DEMO.P01"), CrLf(Prepend("SP Q1A @ BBSA", PartBlock(1, 3))));
  // A run that ends with parts of a set that waits leaves them under their names.
  Station c(release());
  r = c.Extract(Lines({Message(kFromA, "T", "BBSA", PartBlock(2, 2, "NEXT"))}), NoSevenPlus());
  EXPECT_EQ(r.out, Console({"***** NEXT.P02...Save ...Wait ..."}));
  EXPECT_EQ(c.List("KAMBU"), InKambu({"NEXT.P02"}));
}

TEST_P(Collector, ManyWaitingPartsGoToTheirNamesABatchAtATime) {
  Station b(release());
  std::vector<std::vector<std::string>> messages;
  std::vector<std::string> console, names;
  for (int part = 1; part <= 130; ++part) {
    messages.push_back(Message(kFromA, "T", "BBSA", PartBlock(part, 131)));
    char name[16];
    std::snprintf(name, sizeof name, "DEMO.P%02X", part);
    console.push_back(std::string("***** ") + name + "...Save ...Wait ...");
    names.push_back(name);
  }
  e2e::RunResult r = b.Extract(Lines(messages), NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console(console));
  EXPECT_EQ(b.List("KAMBU"), InKambu(names));
  EXPECT_EQ(b.Read("KAMBU/DEMO.P82"), CrLf(Prepend("SP Q1A @ BBSA", PartBlock(130, 131))));
}

TEST_P(Collector, ASetWaitingForItsCorrectionFile) {
  // The correction file's name in any letter case.
  for (const std::string name : {"DEMO.COR", "demo.cor"}) {
    Station b(release());
    b.Write("KAMBU/DEMO.7MF", std::string(10, '\0'));
    std::vector<std::string> correction = {" go_text. " + name, "7PLUS correction: DEMO.BIN 5000 028",
                                           " P02:", " stop_text."};
    e2e::RunResult r = b.Extract(Lines({Message(kFromA, "(7+) DEMO.P01", "BBSA", PartBlock(1, 3)),
                                        Message(kFromA, "(7+) " + name, "BBSA", correction)}),
                                 NoSevenPlus());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A correction file carries no part count: it is decoded at once.
    EXPECT_EQ(r.out, Console({"***** DEMO.P01...Refuse !", "***** " + name + "...Save ...Decode...",
                              DecoderMissing(name.substr(0, 4))}))
        << name;
    EXPECT_FALSE(b.Has("KAMBU/DEMO.P01")) << name;
    EXPECT_EQ(b.Read("KAMBU/" + name), CrLf(Prepend("SP Q1A @ BBSA", correction))) << name;
  }
}

TEST_P(Collector, ErrorFilesThatAreNotAnswered) {
  struct Case {
    const char* what;
    const char* reportLine;
    const char* bbs;
    std::vector<std::string> console;
  };
  const std::vector<Case> cases = {
      {"the sent file is gone", "7PLUS error report: GONE.BIN 028 5000", "BBSA", {}},
      {"no blank after the name", "7PLUS error report: DEMO.BIN", "BBSA", {}},
      {"a directory in the name", "7PLUS error report: ..\\KAMBU.CFG 028 64", "BBSA", {}},
      {"a slash in the name", "7PLUS error report: ../KAMBU.CFG 028 64", "BBSA", {}},
      {"no route line",
       "7PLUS error report: DEMO.BIN 028 5000",
       "",
       {"***** DEMO.ERR...No route line, not answered !"}},
  };
  for (const Case& c : cases) {
    Station a("Q1A", "BBSA", 'C', release());
    a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
    std::vector<std::string> errorFile = {" go_text. DEMO.ERR", c.reportLine, "02", "004 FFF", "00", " stop_text."};
    e2e::RunResult r = a.Extract(Lines({Unended(Message("SP Q1A @ BBSA < Q1B", "(7+) DEMO.ERR", c.bbs, errorFile))}));
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, Console(c.console)) << c.what;
    EXPECT_EQ(a.Read("KAMBU/KAMBU.TMP"), CrLf(Prepend(*c.bbs ? "SP Q1B @ BBSA" : "", errorFile))) << c.what;
    EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty()) << c.what;
    EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN")) << c.what;
  }
}

TEST_P(Collector, AnErrorFileWithoutASenderIsNotAnswered) {
  Station a("Q1A", "BBSA", 'C', release());
  a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
  std::vector<std::string> errorFile = {" go_text. DEMO.ERR", "7PLUS error report: DEMO.BIN 028 5000", "02", "004 FFF",
                                        " stop_text."};
  e2e::RunResult r = a.Extract(Lines({Unended(Message("SP Q1A @ BBSA <  Q1B", "(7+) DEMO.ERR", "BBSB", errorFile))}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** DEMO.ERR...No addressee, not answered !"}));
  EXPECT_EQ(a.Read("KAMBU/KAMBU.TMP"), CrLf(Prepend("SP  @ BBSB", errorFile)));
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
}

TEST_P(Collector, AnErrorFileAnsweredWithout7PlusExe) {
  // The error file's name in any letter case: never taken for a part, which would be decoded
  // and then sent back as this station's own error file.
  for (const std::string name : {"DEMO.ERR", "demo.err"}) {
    Station a("Q1A", "BBSA", 'C', release());
    a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
    e2e::RunResult r = a.Extract(Lines({Message("SP Q1A @ BBSA < Q1B", "(7+) " + name, "BBSB",
                                                {" go_text. " + name, "7PLUS error report: DEMO.BIN 028 5000", "02",
                                                 "004 FFF", " stop_text."})}),
                                 NoSevenPlus());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Console({"***** " + name + "...Save...Send COR File...", "7PLUS.EXE not found, nothing is sent."}))
        << name;
    // No correction file was built: the SysOp is told, and the error file stays in the
    // release's directory for answers for a later run.
    bool inManagerDir = &release() == &kKambu17a;  // 1.7a answers in \KAMBU
    EXPECT_EQ(a.List("KAMBU/7PTEMP"), inManagerDir ? std::vector<std::string>{} : std::vector<std::string>{name})
        << name;
    EXPECT_EQ(a.List("KAMBU"), InKambu(inManagerDir ? std::vector<std::string>{name} : std::vector<std::string>{}))
        << name;
    EXPECT_EQ(a.Read("BRAVLIN/BRAVLIN.IN"), CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", release().banner, "",
                                                  "The COR file of DEMO.BIN could not be made (7PLUS.EXE not found).",
                                                  "", "", "Number of 7+ messages : 0", "/EX"}))
        << name;
    EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT")) << name;
  }
}

struct CorrectionOutcomeCase {
  const char* what;
  std::map<std::string, std::string> standIn;  // the variables of the stand-in 7PLUS.EXE
  std::string reportLine;
  bool sent;  // the correction file went out; otherwise the error file stays
};

// The correction file that a 7PLUS.EXE of another make builds goes out only when it was made
// (exit code 0, the file there) and every line of it fits a part message; otherwise the SysOp
// is told, nothing of it is queued, and the error file stays for a later run.
TEST_P(Collector, ACorrectionFileGoesOutOnlyWhenItWasMadeAndFits) {
  const CorrectionOutcomeCase cases[] = {
      {"made", {}, "A COR file of DEMO.BIN has been sent to SP Q1B @ BBSB", true},
      {"a full disk",
       {{"STANDIN_SKIP", "COR"}, {"STANDIN_EXIT", "39"}},
       "The COR file of DEMO.BIN could not be made (exit code 39).",
       false},
      {"written but failed",
       {{"STANDIN_EXIT", "5"}},
       "The COR file of DEMO.BIN could not be made (exit code 5).",
       false},
      {"not written", {{"STANDIN_SKIP", "COR"}}, "The COR file of DEMO.BIN could not be made (exit code 0).", false},
      {"a name line of another program",
       {{"STANDIN_LINE", "/EXAMPLE.ZIP"}},
       "A line of DEMO.COR would end or cut the message, nothing is sent.",
       false},
  };
  for (const CorrectionOutcomeCase& c : cases) {
    Station a("Q1A", "BBSA", 'C', release());
    a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
    std::vector<std::string> errorFile = {" go_text. DEMO.ERR", "7PLUS error report: DEMO.BIN 028 5000", "02",
                                          " stop_text."};
    std::map<std::string, std::string> env = c.standIn;
    env["DOS_DRIVE_U"] = STANDIN_ENCODER_DIR;
    env["DOS_PATH"] = "U:\\";
    e2e::RunResult r = a.Extract(Lines({Message("SP Q1A @ BBSA < Q1B", "(7+) DEMO.ERR", "BBSB", errorFile)}), env);
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    std::vector<std::string> messages;
    std::string importFile = a.Read("BRAVLIN/BRAVLIN.IN");
    for (size_t start = 0, end; (end = importFile.find("/EX\r\n", start)) != std::string::npos; start = end + 5) {
      messages.push_back(importFile.substr(start, end + 5 - start));
    }
    ASSERT_EQ(messages.size(), c.sent ? 2u : 1u) << c.what;
    if (c.sent) {
      EXPECT_TRUE(messages[0].starts_with("#\r\nSP Q1B @ BBSB < Q1A\r\n")) << c.what << messages[0];
    }
    EXPECT_EQ(messages.back(), CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", release().banner, "", c.reportLine, "", "",
                                     "Number of 7+ messages : " + std::string(c.sent ? "1" : "0"), "/EX"}))
        << c.what;
    // 1.7a answers in \KAMBU, 2.7 in \KAMBU\7PTEMP.
    std::string answerDir = &release() == &kKambu17a ? "KAMBU/" : "KAMBU/7PTEMP/";
    EXPECT_EQ(a.Has(answerDir + "DEMO.ERR"), !c.sent) << c.what;
    EXPECT_FALSE(a.Has(answerDir + "DEMO.COR")) << c.what;
  }
}

// A correction file of the name that lay in the answer directory before (in 1.7a's "\KAMBU"
// one received for a set) is neither taken for the one the encoder did not make, nor sent with
// the one it made, nor removed.
TEST_P(Collector, ACorrectionFileThereBeforeIsNoneThatWasMade) {
  struct Case {
    const char* before;  // the file there before
    const char* skip;    // STANDIN_SKIP
    const char* exitCode;
    std::string reportLine;
  };
  const Case cases[] = {
      {"DEMO.COR", "COR", "0", "The COR file of DEMO.BIN could not be made (exit code 0)."},
      {"DEMO.COR", "COR", "39", "The COR file of DEMO.BIN could not be made (exit code 39)."},
      {"DEMO.C05", "", "0", "A COR file of DEMO.BIN has been sent to SP Q1B @ BBSB"},
  };
  for (const Case& c : cases) {
    bool sent = std::string(c.skip).empty();
    // 2.7's own temporary directory sends every file of the name with the correction file,
    // leftovers included.
    if (sent && &release() != &kKambu17a) continue;
    Station a("Q1A", "BBSA", 'C', release());
    a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
    std::string answerDir = &release() == &kKambu17a ? "KAMBU/" : "KAMBU/7PTEMP/";
    a.Write(answerDir + c.before, "received\r\n");
    std::vector<std::string> errorFile = {" go_text. DEMO.ERR", "7PLUS error report: DEMO.BIN 028 5000", "02",
                                          " stop_text."};
    std::map<std::string, std::string> env = {{"DOS_DRIVE_U", STANDIN_ENCODER_DIR},
                                              {"DOS_PATH", "U:\\"},
                                              {"STANDIN_SKIP", c.skip},
                                              {"STANDIN_EXIT", c.exitCode}};
    e2e::RunResult r = a.Extract(Lines({Message("SP Q1A @ BBSA < Q1B", "(7+) DEMO.ERR", "BBSB", errorFile)}), env);
    EXPECT_EQ(r.exitCode, 0) << c.reportLine << r.err;
    std::string importFile = a.Read("BRAVLIN/BRAVLIN.IN");
    std::string report = CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.", release().banner, "", c.reportLine, "", "",
                               "Number of 7+ messages : " + std::string(sent ? "1" : "0"), "/EX"});
    EXPECT_TRUE(importFile.ends_with(report)) << importFile;
    // Only the correction file made is queued: its name is in the one part message.
    EXPECT_EQ(importFile.find("(7+) DEMO.C05"), std::string::npos) << c.reportLine;
    // In 2.7's own temporary directory it can only be the leftover of an answer that a kill cut
    // short, and goes before the correction is made; among received files it stays.
    if (&release() == &kKambu17a) {
      EXPECT_EQ(a.Read(answerDir + c.before), "received\r\n") << c.reportLine;
    } else {
      EXPECT_FALSE(a.Has(answerDir + c.before)) << c.reportLine;
    }
    EXPECT_EQ(a.Has(answerDir + "DEMO.ERR"), !sent) << c.reportLine;
  }
}

TEST_P(Collector, TheIncomingFilePath) {
  Station b(release());
  // Missing: nothing at all happens.
  e2e::RunResult r = b.Kambu({"EXTRACT", "C:\\BRAVLIN\\MISSING.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  r = b.Kambu({"EXTRACT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(b.Has("KAMBU/KAMBU.TMP"));

  // A name without a directory lies in the start directory; it is upper-cased.
  b.Write("BRAVLIN/INCOMING.TXT", "");
  r = b.Kambu({"extract", "incoming.txt"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Console({}));
  EXPECT_FALSE(b.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_FALSE(b.Has("KAMBU/KAMBU.TMP"));

  // A path from the root of the drive.
  b.Write("MAIL/IN.TXT", Lines({Message(kFromA, "T", "BBSA", PartBlock(1, 2))}));
  r = b.Kambu({"EXTRACT", "\\mail\\in.txt"}, NoSevenPlus());
  EXPECT_EQ(r.out, CrLf({release().banner, "", "Search for 7+ Files in \\MAIL\\IN.TXT ...", "",
                         "***** DEMO.P01...Save ...Wait ..."}));
  EXPECT_FALSE(b.Has("MAIL/IN.TXT"));
}

TEST_P(Collector, ARunTimeErrorKeepsTheIncomingFile) {
  Station b(release());
  e2e::MakeDirs(b.Host("KAMBU"));
  b.Write("KAMBU/KAMBU.TMP", "");
  e2e::MakeReadOnly(b.Host("KAMBU/KAMBU.TMP"));
  std::string incoming = Lines({Message(kFromA, "T", "BBSA", PartBlock(1, 2))});
  e2e::RunResult r = b.Extract(incoming, NoSevenPlus());
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.out, Console({}));
  EXPECT_EQ(r.err, CrLf({"Runtime error 5: access denied: C:\\KAMBU\\KAMBU.TMP"}));
  EXPECT_EQ(b.Read("BRAVLIN/INCOMING.TXT"), incoming);
}

TEST_P(Collector, AnIncomingFileThatCannotBeDeletedKeepsWhatWasHandled) {
  Station b(release());
  std::string incoming = Lines({Message(kFromA, "T", "BBSA", PartBlock(1, 2))});
  b.Write("BRAVLIN/INCOMING.TXT", incoming);
  e2e::MakeReadOnly(b.Host("BRAVLIN/INCOMING.TXT"));
  e2e::RunResult r = b.Kambu({"EXTRACT", kIncoming}, NoSevenPlus());
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.out, Console({"***** DEMO.P01...Save ...Wait ..."}));
  EXPECT_EQ(r.err, CrLf({"Runtime error 5: access denied: C:\\BRAVLIN\\INCOMING.TXT"}));
  EXPECT_EQ(b.Read("BRAVLIN/INCOMING.TXT"), incoming);
  EXPECT_TRUE(b.Has("KAMBU/DEMO.P01"));
}

// Lines are cut at 80 characters in release 2.7, at 255 in 1.7a.
TEST_P(Collector, LongBlockLinesAreCutAtTheReleasesLineLength) {
  Station b(release());
  size_t kept = GetParam() == &kKambu27 ? 80 : 255;
  std::string longLine(300, 'L');
  std::vector<std::string> block = PartBlock(1, 2);
  block.insert(block.begin() + 1, longLine);
  e2e::RunResult r = b.Extract(Lines({Message(kFromA, "T", "BBSA", block)}), NoSevenPlus());
  EXPECT_EQ(r.out, Console({"***** DEMO.P01...Save ...Wait ..."}));
  block[1] = longLine.substr(0, kept);
  EXPECT_EQ(b.Read("KAMBU/DEMO.P01"), CrLf(Prepend("SP Q1A @ BBSA", block)));
}

// A probe stands in for 7PLUS.EXE and notes the directory and command tail it was given.
TEST_P(Collector, TheCommandTailOfADecode) {
  struct Case {
    const char* what;
    std::vector<std::string> block;
    std::string console;
    std::string tail27;  // "" when the block is not saved
    std::string tail17a;
    bool metafile = false;  // the set waits for its correction file
  };
  const std::vector<Case> cases = {
      {"a correction file",
       {" go_text. DEMO.COR", "7PLUS correction: DEMO.BIN 5000 028", " stop_text."},
       "***** DEMO.COR...Save ...Decode...",
       "DEMO -k",
       "DEMO.COR -k",
       true},
      {"a part without a part count",
       {" go_7+. 002 of abc DEMO.BIN", "code", " stop_7+. (DEMO.P02/03)"},
       "***** DEMO.P02...Save ...Decode...",
       "DEMO -k",
       "DEMO -k"},
      // 1.7a keeps 256 modulo 256: no count, and a part alone is never named to the decoder, which
      // would encode it.
      {"a part count of 256",
       {" go_7+. 002 of 256 DEMO.BIN", "code", " stop_7+. (DEMO.P02/00)"},
       "***** DEMO.P02...Save ...Decode...",
       "",
       "DEMO -k"},
  };
  for (const Case& c : cases) {
    Station b(release());
    b.MakeDirs({"TOOLS"});
    std::filesystem::copy_file(KAMBU_PROBE, b.Host("TOOLS/7PLUS.EXE"));
    if (c.metafile) b.Write("KAMBU/DEMO.7MF", std::string(10, '\0'));
    e2e::RunResult r = b.Extract(Lines({Message(kFromA, "T", "BBSA", c.block)}), {{"DOS_PATH", "C:\\TOOLS"}});
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    const std::string& tail = GetParam() == &kKambu27 ? c.tail27 : c.tail17a;
    EXPECT_EQ(r.out, Console(tail.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.console}))
        << c.what;
    EXPECT_EQ(b.Read("KAMBU/PROBE.TXT"), tail.empty() ? "" : CrLf({"C:\\KAMBU|" + tail})) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, Collector, ::testing::Values(&kKambu27, &kKambu17a), ReleaseName);

// Release 2.7 answers an error file in "\KAMBU\7PTEMP", and its lines hold 80 characters.
class Collector27 : public Collector {};

// An error file kept in "\KAMBU\7PTEMP" because its correction file could not be made is
// replaced by a newer one of its name, which asks again.
TEST_P(Collector27, AnErrorFileKeptFromAFailedAnswerMakesRoomForANewOneOfItsName) {
  Station a("Q1A", "BBSA", 'C', release());
  a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
  a.Write("KAMBU/7PTEMP/DEMO.ERR", "left over\r\n");
  std::vector<std::string> errorFile = {" go_text. DEMO.ERR", "7PLUS error report: DEMO.BIN 028 5000", " stop_text."};
  std::string incoming = Lines({Message("SP Q1A @ BBSA < Q1B", "(7+) DEMO.ERR", "BBSB", errorFile),
                                Message(kFromA, "T", "BBSA", PartBlock(1, 2))});
  e2e::RunResult r = a.Extract(incoming, NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** DEMO.ERR...Save...Send COR File...", "7PLUS.EXE not found, nothing is sent.",
                            "***** DEMO.P01...Save ...Wait ..."}));
  EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_EQ(a.Read("KAMBU/7PTEMP/DEMO.ERR"), CrLf(Prepend("SP Q1B @ BBSB", errorFile)));
}

// The work directory typed relative to C:\BRAVLIN and made full: with the longest names the
// correction builder's tail would pass its 80 characters, and cut, name another file.
TEST_P(Collector27, AnErrorFileWhoseAnswerWouldNotFitItsLineIsNotAnswered) {
  Station a("Q1A", "BBSA", 'C', release());
  const std::string workDir = std::string(37, 'W') + "\\";
  a.WriteConfig({"Q1A", "BBSA", workDir, "3000"});
  a.Write("BRAVLIN/" + std::string(37, 'W') + "/ABCDEFGHIJKLMNO.BIN", "the sent file");
  std::vector<std::string> errorFile = {" go_text. ABCDEFGH.ERR", "7PLUS error report: ABCDEFGHIJKLMNO.BIN 028 13",
                                        "02", "004 FFF", " stop_text."};
  e2e::RunResult r =
      a.Extract(Lines({Unended(Message("SP Q1A @ BBSA < Q1B", "(7+) ABCDEFGH.ERR", "BBSB", errorFile))}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** ABCDEFGH.ERR...Path too long, not answered !"}));
  EXPECT_EQ(a.Read("KAMBU/KAMBU.TMP"), CrLf(Prepend("SP Q1B @ BBSB", errorFile)));
  EXPECT_TRUE(a.List("KAMBU/7PTEMP").empty());
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
}

INSTANTIATE_TEST_SUITE_P(Release27, Collector27, ::testing::Values(&kKambu27), ReleaseName);

// Release 1.7a: the part count modulo 256, and an error file answered in "\KAMBU".
class Collector17a : public Collector {};

TEST_P(Collector17a, APartCountOf300Counts44) {
  Station b(release());
  std::vector<std::string> block = {" go_7+. 001 of 300 X.BIN", "code", " stop_7+. (X.P01/2C)"};
  e2e::RunResult r = b.Extract(Lines({Message(kFromA, "T", "BBSA", block)}), NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** X.P01...Save ...Wait ..."}));
  EXPECT_EQ(b.Read("KAMBU/X.P01"), CrLf(Prepend("SP Q1A @ BBSA", block)));
}

// "\KAMBU" holds what other stations sent: a file of the error file's name there (a stranger
// can leave one, the held-back error file of a set that failed) leaves the error file
// unanswered, and the run goes on with the next message.
TEST_P(Collector17a, AnErrorFileMetByAnotherOfItsNameIsNotAnswered) {
  Station a("Q1A", "BBSA", 'C', release());
  a.Write("BRAVLIN/7PLSEND/DEMO.BIN", "the sent file");
  a.Write("KAMBU/DEMO.ERR", "left over\r\n");
  std::vector<std::string> errorFile = {" go_text. DEMO.ERR", "7PLUS error report: DEMO.BIN 028 5000", " stop_text."};
  std::string incoming = Lines({Message("SP Q1A @ BBSA < Q1B", "(7+) DEMO.ERR", "BBSB", errorFile),
                                Message(kFromA, "T", "BBSA", PartBlock(1, 2, "OTHER"))});
  e2e::RunResult r = a.Extract(incoming, NoSevenPlus());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Console({"***** DEMO.ERR...Already exist, not answered !", "***** OTHER.P01...Save ...Wait ..."}));
  EXPECT_EQ(a.Read("KAMBU/DEMO.ERR"), "left over\r\n");
  EXPECT_EQ(a.Read("KAMBU/OTHER.P01"), CrLf(Prepend("SP Q1A @ BBSA", PartBlock(1, 2, "OTHER"))));
  EXPECT_FALSE(a.Has("BRAVLIN/INCOMING.TXT"));
  EXPECT_FALSE(a.Has("BRAVLIN/BRAVLIN.IN"));
}

INSTANTIATE_TEST_SUITE_P(Release17a, Collector17a, ::testing::Values(&kKambu17a), ReleaseName);

}  // namespace
