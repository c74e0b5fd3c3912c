// FIND and COMP over files and standard input.
#include "tests/command/command_fixture.h"
#include "tests/support/e2e.h"

namespace command_test {
namespace {

using e2e::CrLf;

// Text files for FIND and small binary files for COMP. Many expected results depend on the exact
// bytes, so a change here must be traced through the cases below.
class Searching : public CommandProcessor {
 protected:
  void SetUp() override {
    // The line behind the end-of-file mark must never be found: the search for "alpha" expects
    // only the heading and exit code 1. The literal is split after \x1A because the "a" of alpha
    // is a hex digit and would otherwise be read as part of the escape.
    File("LOG.TXT", CrLf({"Alpha one", "beta two", "ALPHA three", "a > b | c", "say \"hi\" now"}) + "\x1A"
                                                                                                    "alpha hidden\r\n");
    File("OTHER.TXT", CrLf({"no match here", "alpha at last"}));
    File("ONE.BIN", "ABCDEFGH");
    // Differs from ONE.BIN at offsets 2 (C against x) and 6 (G against y), counted from 0.
    File("TWO.BIN", "ABxDEFyH");
    File("COPY.BIN", "ABCDEFGH");
    File("SHORT.BIN", "ABC");
    File("SUB/ONE.BIN", "ABCDEFGH");
    // Made by count, since a literal would end at its first zero byte. Twenty bytes leave
    // differences over when COMP stops after ten.
    File("ZEROS.BIN", std::string(20, '\0'));
    File("ONES.BIN", std::string(20, '\x01'));
  }
};

// The exit code is 0 when a line was selected and 1 when none was; the heading appears either way.
// /N gives the line's place in the file, not among the hits, hence [1] and [3]. /V "a" leaves only
// "ALPHA three", since each other line holds a small a.
TEST_F(Searching, FindEachSwitch) {
  struct Case {
    std::string line;
    int exitCode;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"FIND \"alpha\" LOG.TXT", 1, CrLf({"", "---------- LOG.TXT"})},
      {"FIND \"Alpha\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "Alpha one"})},
      {"FIND /I \"alpha\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "Alpha one", "ALPHA three"})},
      {"FIND /V \"a\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "ALPHA three"})},
      {"FIND /N /I \"ALPHA\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "[1]Alpha one", "[3]ALPHA three"})},
      {"FIND /C /I \"alpha\" LOG.TXT OTHER.TXT", 0, CrLf({"", "---------- LOG.TXT: 2", "", "---------- OTHER.TXT: 1"})},
      {"find/v/n \"e\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "[4]a > b | c", "[5]say \"hi\" now"})},
      {"FIND \"beta two\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "beta two"})},
      {"FIND \"> b |\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "a > b | c"})},
      {"FIND \"\"\"hi\"\"\" LOG.TXT", 0, CrLf({"", "---------- LOG.TXT", "say \"hi\" now"})},
  };
  // Within the loop c is the row and hides the fixture's own c.
  for (const Case& c : cases) {
    e2e::RunResult result = Run(c.line);
    EXPECT_EQ(result.out, c.expected) << c.line;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
  }
}

// Without a file name FIND writes no heading, only the lines or the bare count. A count of 0 is
// still shown, with exit code 1.
TEST_F(Searching, FindOverStandardInput) {
  e2e::RunResult piped = Run("FIND /N \"t\"", "", CrLf({"first", "second", "third"}));
  EXPECT_EQ(piped.out, CrLf({"[1]first", "[3]third"}));
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(Run("FIND /C \"ALPHA\"", "", CrLf({"ALPHA", "alpha", "ALPHAS"})).out, CrLf({"2"}));
  EXPECT_EQ(Out("FIND /C \"x\" < OTHER.TXT", 1), CrLf({"0"}));
  EXPECT_EQ(Out("FIND \"last\"<OTHER.TXT"), CrLf({"alpha at last"}));
}

// Lines of megabytes are searched in pieces and shown byte for byte as shorter lines are:
// the string across the boundary of two pieces (1 MiB), a CR at a piece's end kept and the
// one before the line feed dropped, an end-of-file mark ending the text in the middle of one.
TEST_F(Searching, FindInLinesOfMegabytes) {
  constexpr size_t kMiB = 1 << 20;
  std::string across(3 * kMiB, 'a');
  // Counted from the start of the line, NEE ends the first piece and DLE begins the second.
  across.replace(kMiB - 3, 6, "NEEDLE");
  std::string withCr(2 * kMiB + 5, 'b');
  // This CR is the last byte of the line's first piece. It belongs to the text and must be shown.
  withCr[kMiB - 1] = '\r';
  // The line withCr ends in CR CR LF: only the CR next to the line feed is dropped, so the result
  // still has one after withCr.
  File("LONG.TXT", "short needle\r\n" + across + "\r\n" + withCr + "\r\r\ntail\r\n");
  std::string marked(kMiB + kMiB / 2, 'c');
  File("MARK.TXT", marked + "x\x1A"
                            "more NEEDLE\r\nNEEDLE again\r\n");
  // The last line has no line feed. The CR that ends the file is dropped all the same, and the
  // line is shown with a normal line end.
  std::string unended(kMiB + 10, 'd');
  File("END.TXT", unended + "\r");
  std::string straddling(2 * kMiB - 1, 'e');  // its CR ends a piece, its LF begins the next
  File("CRLF.TXT", straddling + "\r\nafter\r\n");
  struct Case {
    std::string line;
    int exitCode;
    std::string expected;
  };
  const std::string longHead = CrLf({"", "---------- LONG.TXT"});
  // /C counts lines, not pieces or hits: withCr has a b in each of its three pieces and still
  // counts once.
  const std::vector<Case> cases = {
      {"FIND \"NEEDLE\" LONG.TXT", 0, longHead + CrLf({across})},
      {"FIND /N /I \"needle\" LONG.TXT", 0, longHead + CrLf({"[1]short needle", "[2]" + across})},
      {"FIND /V \"NEEDLE\" LONG.TXT", 0, longHead + CrLf({"short needle", withCr + "\r", "tail"})},
      {"FIND /C \"b\" LONG.TXT", 0, CrLf({"", "---------- LONG.TXT: 1"})},
      {"FIND \"NEEDLE\" < LONG.TXT", 0, CrLf({across})},
      {"FIND \"x\" MARK.TXT", 0, CrLf({"", "---------- MARK.TXT", marked + "x"})},
      {"FIND /C \"NEEDLE\" MARK.TXT", 1, CrLf({"", "---------- MARK.TXT: 0"})},
      {"FIND /N \"d\" END.TXT", 0, CrLf({"", "---------- END.TXT", "[1]" + unended})},
      {"FIND /V \"x\" CRLF.TXT", 0, CrLf({"", "---------- CRLF.TXT", straddling, "after"})},
  };
  for (const Case& c : cases) {
    e2e::RunResult result = Run(c.line);
    // Compared as a plain condition, because EXPECT_EQ would print megabytes on a failure; the
    // sizes are shown instead.
    EXPECT_TRUE(result.out == c.expected)
        << c.line << ": " << result.out.size() << " bytes shown, " << c.expected.size() << " expected";
    EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
  }
}

TEST_F(Searching, FindErrors) {
  EXPECT_EQ(Out("FIND", 1), CrLf({"Required parameter missing"}));
  EXPECT_EQ(Out("FIND alpha LOG.TXT", 1), CrLf({"Parameter format not correct"}));
  EXPECT_EQ(Out("FIND \"alpha LOG.TXT", 1), CrLf({"Parameter format not correct"}));
  EXPECT_EQ(Out("FIND /X \"a\" LOG.TXT", 1), CrLf({"Invalid switch - /X"}));
  // A missing file is reported and the others are searched.
  EXPECT_EQ(Out("FIND \"last\" NOSUCH.TXT OTHER.TXT"),
            CrLf({"File not found - NOSUCH.TXT", "", "---------- OTHER.TXT", "alpha at last"}));
}

// Offsets count from 0 and the bytes are shown in hex: C is 43, x is 78. With different sizes no
// bytes are compared, although SHORT.BIN matches the start of ONE.BIN.
TEST_F(Searching, CompSameAndDifferent) {
  EXPECT_EQ(Out("COMP ONE.BIN COPY.BIN"),
            CrLf({"Comparing ONE.BIN and COPY.BIN...", "Files compare OK", "", "Compare more files (Y/N) ? N"}));
  EXPECT_EQ(Out("COMP ONE.BIN TWO.BIN", 1),
            CrLf({"Comparing ONE.BIN and TWO.BIN...", "Compare error at OFFSET 2", "file1 = 43", "file2 = 78",
                  "Compare error at OFFSET 6", "file1 = 47", "file2 = 79", "", "Compare more files (Y/N) ? N"}));
  EXPECT_EQ(Out("COMP ONE.BIN SHORT.BIN", 1), CrLf({"Comparing ONE.BIN and SHORT.BIN...", "Files are different sizes",
                                                    "", "Compare more files (Y/N) ? N"}));
  // A directory as the second name holds the first file's name.
  EXPECT_EQ(Out("COMP ONE.BIN SUB"),
            CrLf({"Comparing ONE.BIN and SUB\\ONE.BIN...", "Files compare OK", "", "Compare more files (Y/N) ? N"}));
}

// All twenty bytes differ, but the list ends at offset 9. These offsets have one digit, so the
// test does not show how larger ones are written.
TEST_F(Searching, CompStopsAfterTenDifferences) {
  std::vector<std::string> lines = {"Comparing ZEROS.BIN and ONES.BIN..."};
  const char* offsets[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (const char* offset : offsets) {
    lines.push_back(std::string("Compare error at OFFSET ") + offset);
    lines.push_back("file1 = 00");
    lines.push_back("file2 = 01");
  }
  lines.insert(lines.end(), {"10 Mismatches - ending compare", "", "Compare more files (Y/N) ? N"});
  EXPECT_EQ(Out("COMP ZEROS.BIN ONES.BIN", 1), CrLf(lines));
}

// The input answers each question in turn: two names, y, two names, n. It is not echoed, so both
// name questions stand on one line, while the Y/N answer is shown as a capital. The exit code is 1
// although the first pair matched.
TEST_F(Searching, CompAsksForNamesAndMoreFiles) {
  e2e::RunResult result = Run("COMP", "", CrLf({"ONE.BIN", "COPY.BIN", "y", "NOSUCH.BIN", "ONE.BIN", "n"}));
  EXPECT_EQ(result.out,
            "Name of first file to compare: Name of second file to compare: " +
                CrLf({"Comparing ONE.BIN and COPY.BIN...", "Files compare OK", "", "Compare more files (Y/N) ? Y"}) +
                "Name of first file to compare: Name of second file to compare: " +
                CrLf({"Comparing NOSUCH.BIN and ONE.BIN...", "Can't find/open file: NOSUCH.BIN", "",
                      "Compare more files (Y/N) ? N"}));
  EXPECT_EQ(result.exitCode, 1);
  // When the input ends at a name question, COMP ends the line and compares nothing.
  EXPECT_EQ(Run("COMP ONE.BIN", "", "").out, "Name of second file to compare: \r\n");
  EXPECT_EQ(Out("COMP A B C", 1), CrLf({"Too many parameters - C"}));
}

}  // namespace
}  // namespace command_test
