// The line rules of the incoming collector, case by case.
#include "manager/collector_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manager {

namespace {

// Input and wanted result for the rules that take text out of a line. Each test using it builds
// its own table and prints the input on failure, so a broken rule shows which line it misread.
struct TextCase {
  std::string line;
  std::string expected;
};

TEST(CollectorRules, HeaderLines) {
  EXPECT_TRUE(IsHeaderLine("SP AUTO7P @ WW < CALL"));
  EXPECT_TRUE(IsHeaderLine("SB ALL < Q1XYZ"));
  EXPECT_FALSE(IsHeaderLine("SP KAMBU"));           // no "<"
  EXPECT_FALSE(IsHeaderLine(" SP AUTO7P < CALL"));  // not at position 1
  EXPECT_FALSE(IsHeaderLine("sp auto7p < call"));   // case counts
}

// The sender ends at the next blank, so a BID after the call is left out. The character after "<"
// is skipped unread, whatever it is: that is why "<CALL" loses its C and why a second blank leaves
// an empty sender.
TEST(CollectorRules, SenderFromHeader) {
  const std::vector<TextCase> cases = {
      {"SP AUTO7P @ WW < CALL", "CALL"},
      {"SP AUTO7P @ WW < CALL $BID", "CALL"},
      {"SP X < ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},  // at most 20 characters
      {"SP X <  CALL", ""},                                           // a blank first: no call
      {"SP X <", ""},
      {"SP X <CALL", "ALL"},  // the sender starts two characters after "<"
  };
  for (const TextCase& c : cases) EXPECT_EQ(SenderFromHeader(c.line), c.expected) << c.line;
}

TEST(CollectorRules, Auto7pMarker) {
  EXPECT_TRUE(IsAuto7pMarker("NAME.P01 <+AUTO7P"));
  EXPECT_FALSE(IsAuto7pMarker("NAME.P01 <+auto7p"));
  const std::vector<TextCase> cases = {
      {"NAME.P01 <+AUTO7P", "NAME.P01"},
      {"7+: NAME.P01 <+AUTO7P", "7+: NAME.P01"},
      {"<+AUTO7P", ""},
      {"X<+AUTO7P", ""},  // the one character before the marker is dropped
  };
  for (const TextCase& c : cases) EXPECT_EQ(TitlePrefixFromMarker(c.line, 80), c.expected) << c.line;
  // The prefix is what stands before the part's name, its closing blank included, so that a name
  // can be put straight after it. A line that doesn't hold the name gives no prefix instead of the
  // whole line.
  EXPECT_EQ(TitlePrefixBeforeName("7+: NAME.P01", "NAME.P01"), "7+: ");
  EXPECT_EQ(TitlePrefixBeforeName("NAME.P01", "NAME.P01"), "");
  EXPECT_EQ(TitlePrefixBeforeName("7+: OTHER.P01", "NAME.P01"), "");
}

// With "@:" the BBS runs to the next blank and needs that blank. With a bare "@" the rest of the
// line is taken, blanks included, but at most 40 characters: "BBS.REGION" and a blank make 11, so
// 29 of the 31 digits remain.
TEST(CollectorRules, RouteLines) {
  EXPECT_TRUE(IsRouteLine("R:260102/0304Z @:BBS.REGION #:1234"));
  EXPECT_FALSE(IsRouteLine(" R:260102/0304Z"));
  const std::vector<TextCase> cases = {
      {"R:260102/0304Z @:BBS.REGION #:1234", "BBS.REGION"},
      {"R:260102/0304Z @:BBS.REGION", ""},  // no blank after the BBS: nothing
      {"R:260102/0304Z @BBS.REGION [City]", "BBS.REGION [City]"},
      {"R:260102/0304Z @BBS.REGION 0123456789012345678901234567890", "BBS.REGION 01234567890123456789012345678"},
      {"R:260102/0304Z @: #:1", ""},
      {"R:NOAT", "R:NOAT"},  // without "@" the text from position 1
  };
  for (const TextCase& c : cases) EXPECT_EQ(BbsFromRouteLine(c.line), c.expected) << c.line;
  EXPECT_EQ(AnswerDestination("CALL", "BBS.REGION", 80), "SP CALL @ BBS.REGION");
  // Uncut this would be 3 + 40 + 3 + 40 = 86 characters, counting "SP " and " @ ", so it shows the
  // cut at the limit passed in.
  EXPECT_EQ(AnswerDestination(std::string(40, 'C'), std::string(40, 'B'), 80).size(), 80u);
}

// "/EX" ends a header or a block only at position 1, while MarksIncomplete also finds it further
// along a line. A line such as "code /EX" therefore doesn't end the block but does mark it
// incomplete.
TEST(CollectorRules, HeaderAndBlockEnds) {
  EXPECT_TRUE(EndsHeader(" go_7+. 001 of 003 NAME.ZIP"));
  EXPECT_TRUE(EndsHeader(" go_text. NAME.ERR"));
  EXPECT_TRUE(EndsHeader("/EX"));
  EXPECT_FALSE(EndsHeader(" /EX"));
  EXPECT_FALSE(EndsHeader("R:260102/0304Z @:BBS #:1"));
  EXPECT_TRUE(EndsBlock(" stop_7+. (NAME.P01/03)"));
  EXPECT_TRUE(EndsBlock("/EXIT"));
  EXPECT_FALSE(EndsBlock("code /EX"));
  EXPECT_TRUE(MarksIncomplete("code /EX"));
  EXPECT_FALSE(MarksIncomplete(" stop_text."));
}

// PlainHeaderLines gives the number of bytes in the leading lines that no header rule can want. It
// may stop too early but never too late: "a_b" is no header line, yet its underscore is enough to
// stop. "R:" and "/" further along a line don't stop it.
TEST(CollectorRules, PlainHeaderLinesStopAtALineThatAHeaderRuleMayTake) {
  const std::string text = "words of a bulletin\r\n";
  struct Case {
    std::string line;  // after two plain lines
    bool plain;
  };
  const std::vector<Case> cases = {
      {"SB ALL @ WW < CALL\r\n", false},
      {"NAME.P01 <+AUTO7P\r\n", false},
      {"R:260102/0304Z @:BBS\r\n", false},
      {" go_7+. 001 of 003 X\r\n", false},
      {"/EX\r\n", false},
      {"a_b\n", false},
      {"x R: y / z\r\n", true},
      {"\rR:x\n", true},
      {"SP KAMBU\r\n", true},
      {"\r\n", true},
      {"\n", true},
  };
  // The line in question at every place of a scan block, and the bytes after it.
  for (const Case& c : cases) {
    // Each padding moves the line one byte on, so a scan that works in blocks meets it at 40
    // successive offsets, line ends across a block border included.
    for (size_t pad = 0; pad < 40; ++pad) {
      std::string before = text + std::string(pad, 'x') + "\r\n";
      std::string bytes = before + c.line + text + "rest of a line";
      // The last 14 bytes, "rest of a line", have no line end and are never counted. For a line
      // that stops the scan, the result is the offset where that line starts: with no padding, 21
      // + 2 = 23.
      size_t expected = c.plain ? bytes.size() - 14 : before.size();
      EXPECT_EQ(PlainHeaderLines(bytes), expected) << c.line << " after " << pad;
      EXPECT_EQ(PlainHeaderLines(c.line + text), c.plain ? c.line.size() + text.size() : 0) << c.line;
    }
  }
  EXPECT_EQ(PlainHeaderLines(""), 0u);
  EXPECT_EQ(PlainHeaderLines("no line end yet"), 0u);
  EXPECT_EQ(PlainHeaderLines(text + text), 2 * text.size());
}

TEST(CollectorRules, TextStartNames) {
  EXPECT_TRUE(IsTextStart(" go_text. NAME.ERR"));
  EXPECT_FALSE(IsTextStart(" go_7+. 001 of 003"));
  const std::vector<TextCase> cases = {
      {" go_text. NAME.ERR", "NAME.ERR"},
      {" go_text. P5000.COR", "P5000.COR"},
      {" go_text. ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},  // at most 12 characters
      {" go_text.", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(NameFromTextStart(c.line), c.expected) << c.line;
}

// The count is the three characters after "of ", and all three must be digits. 0 stands for no
// count as well as for a written 000, so callers can't tell these apart. 300 comes back whole:
// release 2.7 refuses such a block, while 1.7a keeps 300 - 256 = 44.
TEST(CollectorRules, PartCounts) {
  struct CountCase {
    std::string line;
    int expected;
  };
  const std::vector<CountCase> cases = {
      {" go_7+. 002 of 003 NAME.ZIP", 3},  {" go_7+. 001 of 001 ONE.BIN", 1},  {" go_7+. 001 of 255 BIG.BIN", 255},
      {" go_7+. 001 of 300 BIG.BIN", 300},  // too many for the count field: the caller decides
      {" go_7+. 001 of 000 NAME.ZIP", 0},  {" go_7+. 001 of 0a3 NAME.ZIP", 0}, {" go_7+. 001 of", 0},
      {" go_7+. 1 of 3 C.BIN", 0},  // "3 C" is no number
  };
  for (const CountCase& c : cases) EXPECT_EQ(PartCountFromStart(c.line), c.expected) << c.line;
  EXPECT_TRUE(IsPartStart(" go_7+. 001 of 003"));
  EXPECT_FALSE(IsPartStart(" go_text. X.ERR"));
}

// The name needs a blank after it. The name of 23 letters gives nothing instead of being cut,
// unlike in NameFromTextStart, since a cut name could point to another file.
TEST(CollectorRules, ReportNames) {
  EXPECT_TRUE(IsReportLine("7PLUS error report: P5000.BIN 028 5000"));
  const std::vector<TextCase> cases = {
      {"7PLUS error report: P5000.BIN 028 5000", "P5000.BIN"},
      {"7PLUS error report: NAME.ZIP", ""},  // no blank after the name
      {"7PLUS error report: ABCDEFGHIJKLMNOPQRSTUVW 028", ""},
      {"7PLUS error report:  X.BIN 1", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ReportNameFromLine(c.line), c.expected) << c.line;
}

// The name ends at "/" or, for a single part without a count, at ")". A line lacking its ")" gives
// no name, so a stop line cut short can't save a part under half a name.
TEST(CollectorRules, StopLineNames) {
  const std::vector<TextCase> cases = {
      {" stop_7+. (NAME.P01/03) [FE0058CF645C]", "NAME.P01"},
      {" stop_7+. (ONE.7PL) [2A4320A3]", "ONE.7PL"},
      {"NAME.P02/03)", "NAME.P02"},  // no "(": from position 1
      {" stop_7+. NAME.P02", ""},    // neither "(" nor ")"
      {" stop_7+. (NAME.P01", ""},   // no ")": nothing to take
  };
  for (const TextCase& c : cases) EXPECT_EQ(NameFromStopLine(c.line, 80), c.expected) << c.line;
}

TEST(CollectorRules, SetNames) {
  EXPECT_TRUE(IsErrorFileName("NAME.ERR"));
  EXPECT_TRUE(IsErrorFileName("name.err"));  // a DOS name in any letter case
  EXPECT_FALSE(IsErrorFileName("NAME.P01"));
  EXPECT_TRUE(IsCorrectionFileName("NAME.COR"));
  EXPECT_TRUE(IsCorrectionFileName("Name.Cor"));
  EXPECT_FALSE(IsCorrectionFileName("NAME.C01"));
  EXPECT_EQ(MetafileOfCorrection("NAME.COR", 80), "NAME.7MF");
  // The two metafile rules differ for a name with two dots: a correction file loses just its last
  // extension, a set's name everything from the first dot.
  EXPECT_EQ(MetafileOfCorrection("A.B.COR", 80), "A.B.7MF");
  EXPECT_EQ(MetafileOfCorrection("name.cor", 80), "name.7MF");
  EXPECT_EQ(MetafileOfSet("NAME.P01", 80), "NAME.7MF");
  EXPECT_EQ(MetafileOfSet("A.B.COR", 80), "A.7MF");
}

// Part numbers are two hexadecimal digits from 01 to FF in either letter case, so P0A passes while
// P00 and PGG don't. Correction files follow the same numbering after "C", with COR as the
// unnumbered form.
TEST(CollectorRules, FilesThatTheEncoderWritesToSendASet) {
  for (const char* part : {"NAME.7PL", "NAME.P01", "name.p0a", "NAME.PFF"}) EXPECT_TRUE(IsPartFile(part)) << part;
  for (const char* other : {"NAME.P00", "NAME.PGG", "NAME.P1", "NAME.TXT", "NAME", "NAME.COR", "P01"}) {
    EXPECT_FALSE(IsPartFile(other)) << other;
  }
  for (const char* correction : {"NAME.COR", "name.cor", "NAME.C01", "NAME.CFF"}) {
    EXPECT_TRUE(IsCorrectionFilePart(correction)) << correction;
  }
  for (const char* other : {"NAME.C00", "NAME.P01", "NAME.7MF", "NAME.ERR", "NAME.CORX", "NAME"}) {
    EXPECT_FALSE(IsCorrectionFilePart(other)) << other;
  }
}

TEST(CollectorRules, ReceivedKindNames) {
  for (const char* kind : {"NAME.P01", "name.p99", "NAME.P0A", "name.pff", "NAME.7PL", "NAME.ERR", "name.cor",
                           "NAME.C01", "A.B.COR", "NAME.P03."}) {
    EXPECT_TRUE(IsReceivedKindName(kind)) << kind;
  }
  // "P 1" and "P-1" are here because a lenient number parser would accept the blank or the sign.
  // "NAME.ERR.ZIP" shows that the last extension decides, and the metafile and index names keep a
  // sender from supplying those files.
  for (const char* other : {"NAME", "NAME.7MF", "NAME.7IX", "name.7ix", "NEWS.ZIP", "NAME.P1", "NAME.P001", "NAME.PXX",
                            "NAME.P 1", "NAME.P-1", "NAME.PG1", "NAME.E01", "NAME.ERR.ZIP", "...", ""}) {
    EXPECT_FALSE(IsReceivedKindName(other)) << other;
  }
}

TEST(CollectorRules, PlainNames) {
  for (const char* good : {"NAME.P01", "name.7pl", "A", "LONGERNAME.DATA", "$X.P01", "A-B.P01"}) {
    EXPECT_TRUE(IsPlainName(good)) << good;
  }
  // A leading "-" is refused because the name goes into the decoder's command tail, where it would
  // read as a switch; inside a name, as in "A-B.P01", it is allowed.
  for (const char* bad : {"", ".", "..", "C:NAME.P01", "..\\NAME.P01", "SUB/NAME.P01", "A B.P01", "*.P01", "N?.P01",
                          "A|B", "A<B", "A\tB", "A\x7F.P01", "-F.ERR", "-K.P01", "...", ".P01", ".ERR"}) {
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  }
}

}  // namespace

}  // namespace manager
