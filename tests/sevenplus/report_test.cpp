// Error reports, metafiles and correction files in detail.

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/crc16.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/textlines.h"
#include "tests/sevenplus/texts.h"

namespace sevenplus {
namespace {

using sevenplus_test::Lines;
using sevenplus_test::RandomBytes;

// Checks the three files that repair an incomplete set. A report lists the missing lines by part,
// a metafile keeps the data so far with an index of its gaps behind it, and a correction carries
// the lines a report asked for. Reports and metafiles are written, compared with the expected
// layout and read back; corrections are built from a report and the original, then applied to a
// set. The builders for reports, sets and the original give the same content on each call, which
// the comparisons rely on.
ErrorReport ReportWithLines(int count) {
  ErrorReport report;
  report.headerName = "BIG.BIN";
  report.fullName = "big.bin";
  report.linesPerPart = 0x40;
  // Two full parts of 64 lines, 7936 bytes. The report prints this size in decimal but the 0x40
  // lines per part in hex, as 040.
  report.size = 62 * 0x40 * 2;
  report.stamp = 0x1E21A000;
  MissingLines part{2, {}};
  for (int line = 0; line < count; ++line) part.lines.push_back(line);
  report.parts.push_back(part);
  return report;
}

TEST(ErrorReport, WritesEighteenNumbersALineAndTheEndMark) {
  struct Case {
    int count;
    std::vector<std::string> block;
  };
  // The end mark FFF takes one of the 18 places in a row. 17 line numbers and FFF fill it exactly,
  // 18 push FFF onto a row of its own, and with 19 the last number, 012, moves down with it.
  const Case cases[] = {
      {1, {"02", "000 FFF"}},
      {17, {"02", "000 001 002 003 004 005 006 007 008 009 00A 00B 00C 00D 00E 00F 010 FFF"}},
      {18, {"02", "000 001 002 003 004 005 006 007 008 009 00A 00B 00C 00D 00E 00F 010 011", "FFF"}},
      {19, {"02", "000 001 002 003 004 005 006 007 008 009 00A 00B 00C 00D 00E 00F 010 011", "012 FFF"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines(ErrorReportText(ReportWithLines(c.count)));
    std::vector<std::string> expected = {" go_text. BIG.ERR", "7PLUS error report: BIG.BIN 040 7936"};
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    expected.insert(expected.end(), {"[1E21A000]", "00"});
    // The two extra lines are the CRC line, whose value is not compared here, and the stop line.
    // Reading the text back below shows that the CRC fits.
    ASSERT_EQ(lines.size(), expected.size() + 2) << c.count;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << c.count;
    EXPECT_EQ(lines.back(), " stop_text.");
    ErrorReport read;
    ASSERT_EQ(ReadErrorReport(ErrorReportText(ReportWithLines(c.count)), read), ReportProblem::none);
    ASSERT_EQ(read.parts.size(), 1u);
    EXPECT_EQ(read.parts[0].lines.size(), static_cast<std::size_t>(c.count));
  }
}

TEST(ErrorReport, EveryLineEndsWithCrLf) {
  std::string text = ErrorReportText(ReportWithLines(3));
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Equal counts together with the ending above catch a line that was closed by a bare LF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

TEST(ErrorReport, NamesTheFullNameOnlyWhenItDiffersAndFits) {
  ErrorReport report = ReportWithLines(1);
  EXPECT_EQ(Lines(ErrorReportText(report))[1], "7PLUS error report: BIG.BIN 040 7936");
  // One capital is enough: "big.bin" could be rebuilt from BIG.BIN by lowering its case, but
  // "Big.bin" could not.
  report.fullName = "Big.bin";
  EXPECT_EQ(Lines(ErrorReportText(report))[1], "7PLUS error report: BIG.BIN 040 /Big.bin/ 7936");
  report.fullName = std::string(60, 'n');
  // A name too long for the line is left out without an error, so the reader falls back on the
  // header name.
  EXPECT_EQ(Lines(ErrorReportText(report))[1], "7PLUS error report: BIG.BIN 040 7936");
  ErrorReport read;
  // The slashes around the name let it hold blanks and still be read as one field.
  report.fullName = "A Long Name.data";
  ASSERT_EQ(ReadErrorReport(ErrorReportText(report), read), ReportProblem::none);
  EXPECT_EQ(read.fullName, "A Long Name.data");
  EXPECT_EQ(read.size, 7936u);
  EXPECT_EQ(read.linesPerPart, 0x40);
}

TEST(ErrorReport, ReadsTolerantlyAndChecksTheCrc) {
  std::string text = ErrorReportText(ReportWithLines(2));
  ErrorReport read;
  EXPECT_EQ(ReadErrorReport("From: somebody\r\nSubject: x\r\n\r\n" + text + "-- \r\n", read), ReportProblem::none);
  EXPECT_EQ(read.stamp, 0x1E21A000u);
  std::string changed = text;
  // 003 is as well formed as 001, so nothing but the CRC can tell that the report was changed.
  changed.replace(changed.find("001 FFF"), 3, "003");
  EXPECT_EQ(ReadErrorReport(changed, read), ReportProblem::crcMismatch);
  std::string withoutCrc = text.substr(0, text.find("CRC ")) + " stop_text.\r\n";
  // A report without a CRC line is accepted; a CRC that is there has to match.
  EXPECT_EQ(ReadErrorReport(withoutCrc, read), ReportProblem::none);
  EXPECT_EQ(ReadErrorReport("nothing here\r\n", read), ReportProblem::noReportLine);
  // "zz" is not a hex number, so the line is not taken for a report line at all.
  EXPECT_EQ(ReadErrorReport("7PLUS error report: X.BIN zz 100\r\n", read), ReportProblem::noReportLine);
  // Other programs may write the numbers in other columns, and 48-bit time stamps.
  ASSERT_EQ(ReadErrorReport("7PLUS error report:  A.B  01E   999\n2 5 3 fff 0a 1 FFF [FE000000ABCD] 00\n", read),
            ReportProblem::none);
  ASSERT_EQ(read.parts.size(), 2u);
  EXPECT_EQ(read.parts[0].part, 2);
  // The numbers came as 5 then 3; they are kept in ascending order.
  EXPECT_EQ(read.parts[0].lines, std::vector<int>({3, 5}));
  EXPECT_EQ(read.parts[1].part, 10);
  // The low 32 bits of FE000000ABCD are 0000ABCD; the bits above them are dropped.
  EXPECT_EQ(read.stamp, 0xABCDu);
  // A part named twice is one part: a report cannot ask for more lines than the file has.
  ASSERT_EQ(ReadErrorReport("7PLUS error report: A.B 01E 999\n02 005 FFF 02 005 003 FFF 02 FFF 00\n", read),
            ReportProblem::none);
  ASSERT_EQ(read.parts.size(), 1u);
  EXPECT_EQ(read.parts[0].part, 2);
  EXPECT_EQ(read.parts[0].lines, std::vector<int>({3, 5}));
}

TEST(ErrorReport, AFullNameThatLeavesTheDirectoryIsDropped) {
  ErrorReport read;
  ASSERT_EQ(ReadErrorReport("7PLUS error report: A.BIN 001 /..\\..\\X.TXT/ 10\n01\n000 FFF\n00\n", read),
            ReportProblem::none);
  // The two names are treated differently: the full name is given up as a whole, while the header
  // name below is kept with an underscore for each dot before the base, backslash and colon.
  EXPECT_EQ(read.fullName, "");
  ASSERT_EQ(ReadErrorReport("7PLUS error report: ..\\A:B.BIN 001 10\n00\n", read), ReportProblem::none);
  EXPECT_EQ(read.headerName, "___A_B.BIN");
}

TEST(TextCrc, LongLinesCountIn80BytePieces) {
  std::string shortLine(79, 'a');
  EXPECT_EQ(TextLinesCrc({shortLine}), Crc16(shortLine + "\n"));
  std::string line104(104, 'b');
  // The byte at offset 79 is where the first piece gets its newline, so it drops out of the CRC.
  // The byte at 78 is the last of that piece that counts.
  std::string other = line104;
  other[79] = 'Z';
  EXPECT_EQ(TextLinesCrc({line104}), TextLinesCrc({other}));
  other[78] = 'Z';
  EXPECT_NE(TextLinesCrc({line104}), TextLinesCrc({other}));
  // The 104 bytes go in as 79 bytes and a newline, then the 24 bytes from offset 80 and a newline.
  EXPECT_EQ(TextLinesCrc({line104}), Crc16(line104.substr(0, 79) + "\n" + line104.substr(80) + "\n"));
}

// Builds a set of 563 bytes, which are ten lines of which the last holds 5 bytes. A new set starts
// with its lines missing; clearing 1, 2, 5 and 9 leaves three separate gaps. The data is random
// even inside the gaps, so a metafile that altered them would be noticed.
SetState SomeSet() {
  SetState set = NewSetState("SOME.DAT", 62 * 9 + 5, 4);
  set.fullName = "Some File.dat";
  set.stamp = 0x3D4A5145;
  set.data = RandomBytes(set.data.size(), 3);
  for (std::size_t line : {1u, 2u, 5u, 9u}) set.missing[line] = false;
  return set;
}

TEST(Metafile, KeepsTheIndexBehindTheData) {
  SetState set = SomeSet();
  std::string bytes = MetafileBytes(set);
  // The data stands at the front unchanged, in its full size, gaps included.
  EXPECT_EQ(bytes.substr(0, set.size), set.data);
  EXPECT_EQ(bytes.substr(set.size, 12), "7PLUS-index\n");
  std::string index = IndexBytes(set);
  // Runs [0,1) [3,5) [6,9): three pairs.
  EXPECT_EQ(index.size(), 12u + 9 + 14 + 4 + 2 + 4 + 3 * 8 + 4 + 4);
  SetState read;
  ASSERT_TRUE(ReadMetafile(bytes, read));
  EXPECT_EQ(read.headerName, set.headerName);
  EXPECT_EQ(read.fullName, set.fullName);
  EXPECT_EQ(read.stamp, set.stamp);
  EXPECT_EQ(read.size, set.size);
  EXPECT_EQ(read.linesPerPart, set.linesPerPart);
  EXPECT_EQ(read.missing, set.missing);
  EXPECT_EQ(read.data, set.data);
}

TEST(Metafile, RefusesWhatIsNoMetafile) {
  SetState read;
  std::string bytes = MetafileBytes(SomeSet());
  EXPECT_FALSE(ReadMetafile("", read));
  EXPECT_FALSE(ReadMetafile(bytes.substr(0, bytes.size() - 1), read));
  // Without the first byte each later one sits one place too early, so the index no longer fits
  // the data in front of it.
  EXPECT_FALSE(ReadMetafile(bytes.substr(1), read));
  EXPECT_FALSE(ReadMetafile(std::string(1000, '\0'), read));
  std::string badRun = bytes;
  // The sum skips the mark, the names, the fixed fields and the start of the first run. It lands
  // on that run's end, which was 1 in a set of ten lines.
  badRun[SomeSet().size + 12 + 9 + 14 + 4 + 2 + 4 + 4] = 100;  // a run ending past the file
  EXPECT_FALSE(ReadMetafile(badRun, read));
  // With data and index kept apart, the data must still have exactly the size the index states;
  // one byte more is refused.
  EXPECT_FALSE(ReadMetafileAndIndex(SomeSet().data + "x", IndexBytes(SomeSet()), read));
}

// 18611 bytes make 301 lines, the last holding 11 bytes. The fixed seed gives the same bytes on
// each call, so the tests may call this again instead of keeping a copy.
std::string Original() { return RandomBytes(62 * 300 + 11, 4); }

TEST(Correction, SplitsIntoNumberedFilesPastItsLimit) {
  ErrorReport report;
  report.headerName = "BIG.BIN";
  report.linesPerPart = 100;
  report.size = static_cast<std::uint32_t>(Original().size());
  for (int part = 1; part <= 3; ++part) {
    MissingLines missing{part, {}};
    for (int line = 0; line < 90; ++line) missing.lines.push_back(line);
    report.parts.push_back(missing);
  }
  std::vector<OutputFile> files;
  ASSERT_EQ(BuildCorrection(report, Original(), 0x1234, files), CorrectionProblem::none);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].name, "BIG.COR");
  EXPECT_EQ(files[1].name, "BIG.C01");
  EXPECT_EQ(files[2].name, "BIG.C02");
  for (const OutputFile& file : files) {
    std::vector<std::string> lines = Lines(file.text);
    // The first line names BIG.COR in each of the files, also in those called C01 and C02.
    EXPECT_EQ(lines[0], " go_text. BIG.COR");
    // 064 is the 100 lines per part in hex, and the brackets hold the stamp 0x1234.
    EXPECT_EQ(lines[1], "7PLUS correction: BIG.BIN 18611 064 [1234]");
    // Each file opens with a part line of its own, so it can be applied without the files before
    // it.
    EXPECT_TRUE(base::StartsWith(lines[2], " P0"));
    EXPECT_EQ(lines[lines.size() - 3], " P00:");
    EXPECT_EQ(lines.back(), " stop_text.");
    // The bound comes to 10128 bytes. It is above 9940 because a file closes with further lines: 7
    // bytes are the " P00:" line and 13 the stop line, CR LF included.
    EXPECT_LE(file.text.size(), 9940u + 2 * 71 + 7 + 18 + 8 + 13);
  }
  SetState set = NewSetState("BIG.BIN", report.size, 100);
  for (int line = 0; line < 300; ++line) set.missing[static_cast<std::size_t>(line)] = line % 100 < 90;
  for (int line = 0; line < 300; ++line) {
    if (!set.missing[static_cast<std::size_t>(line)]) {
      // The string made by the call lives until the end of the statement, so its iterator stays
      // valid during the copy.
      std::copy_n(Original().begin() + line * 62, 62, set.data.begin() + line * 62);
    }
  }
  // The last line has 11 bytes; copying 62 would run past the end of both strings.
  std::copy_n(Original().begin() + 300 * 62, 11, set.data.begin() + 300 * 62);
  set.missing[300] = false;
  set.stamp = 0x1234;
  for (const OutputFile& file : files) ASSERT_EQ(ApplyCorrection(set, file.text, false), ApplyProblem::none);
  EXPECT_EQ(MissingLineCount(set), 0);
  EXPECT_EQ(set.data, Original());
}

TEST(Correction, RefusesAnOriginalThatDoesNotFit) {
  ErrorReport report = ReportWithLines(1);
  std::vector<OutputFile> files;
  EXPECT_EQ(BuildCorrection(report, "", 0, files), CorrectionProblem::emptyOriginal);
  EXPECT_EQ(BuildCorrection(report, "short", 0, files), CorrectionProblem::sizeDiffers);
  // A size of 0 in the report switches the size comparison off. The correction then states the
  // real 5 bytes, and as the stamp is 0 it has no bracketed stamp.
  report.size = 0;
  EXPECT_EQ(BuildCorrection(report, "short", 0, files), CorrectionProblem::none);
  EXPECT_EQ(Lines(files[0].text)[1], "7PLUS correction: BIG.BIN 5 040");
}

TEST(Correction, IsAppliedOnlyToItsOwnSet) {
  std::string original = Original();
  ErrorReport report;
  report.headerName = "BIG.BIN";
  report.linesPerPart = 100;
  report.size = static_cast<std::uint32_t>(original.size());
  report.parts.push_back({1, {7}});
  std::vector<OutputFile> files;
  ASSERT_EQ(BuildCorrection(report, original, 0x1234, files), CorrectionProblem::none);
  std::string text = files[0].text;
  SetState fresh = NewSetState("BIG.BIN", report.size, 100);
  fresh.stamp = 0x1234;

  SetState set = fresh;
  EXPECT_EQ(ApplyCorrection(set, "junk\r\n", false), ApplyProblem::noCorrectionLine);
  std::string changed = text;
  changed.replace(changed.find(" L007:"), 6, " L008:");
  // The last argument waives a missing CRC and a differing stamp, as shown below, but not a CRC
  // that is there and wrong.
  EXPECT_EQ(ApplyCorrection(set, changed, true), ApplyProblem::crcMismatch);
  std::string withoutCrc = text.substr(0, text.find("CRC "));
  EXPECT_EQ(ApplyCorrection(set, withoutCrc, false), ApplyProblem::crcMissing);
  // The refusals so far must not have filled a line. The next call does, which takes the count
  // from 301 to 300.
  EXPECT_EQ(MissingLineCount(set), MissingLineCount(fresh));
  EXPECT_EQ(ApplyCorrection(set, withoutCrc, true), ApplyProblem::none);
  EXPECT_EQ(MissingLineCount(set), MissingLineCount(fresh) - 1);

  SetState other = NewSetState("OTHER.BIN", report.size, 100);
  EXPECT_EQ(ApplyCorrection(other, text, false), ApplyProblem::otherOriginal);
  // One byte more is still 301 lines, so the exact size has to be compared and not the line count.
  SetState otherSize = NewSetState("BIG.BIN", report.size + 1, 100);
  EXPECT_EQ(ApplyCorrection(otherSize, text, false), ApplyProblem::otherOriginal);

  SetState newer = fresh;
  newer.stamp = 0x1235;
  EXPECT_EQ(ApplyCorrection(newer, text, false), ApplyProblem::stampsDiffer);
  EXPECT_EQ(MissingLineCount(newer), MissingLineCount(fresh));
  EXPECT_EQ(ApplyCorrection(newer, text, true), ApplyProblem::none);
  EXPECT_FALSE(newer.missing[7]);
  EXPECT_EQ(newer.data.substr(7 * 62, 62), original.substr(7 * 62, 62));
}

}  // namespace
}  // namespace sevenplus
