// A set through the codec: encoding, decoding with lost parts and lines, error report,
// metafile and correction file.

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/encoder.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/linechecks.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/textlines.h"
#include "tests/sevenplus/texts.h"
#include "tests/support/encode_whole_file.h"

namespace sevenplus {
namespace {

using sevenplus_test::RandomBytes;

// Runs whole sets through the codec. Data is encoded into part texts, the texts are lost, damaged,
// mixed or reordered, and decoding gathers what is left into a set that knows its missing lines.
// From such a set a report is written, the original answers it with a correction, and that is
// applied to the set read back from its metafile until the data is whole again. Later tests decode
// the same parts with runners that take the tasks in different orders, and in batches, and expect
// equal sets.
constexpr std::uint32_t kStamp = 0x58CF645C;

std::vector<OutputFile> Encode(const std::string& data, int linesPerPart, const std::string& name = "DATA.BIN") {
  EncodeOptions options;
  options.linesPerPart = linesPerPart;
  std::vector<OutputFile> parts;
  // EXPECT is used here because ASSERT returns without a value and so cannot stand in a function
  // that returns one.
  EXPECT_EQ(EncodeFile(data, name, kStamp, options, parts), EncodeProblem::none);
  return parts;
}

// Gives the outcome for the parts as a whole and drops the problems of the single parts. The views
// point into the texts, which therefore have to stay in place during the call.
PartProblem Decode(const std::vector<std::string>& texts, SetState& set) {
  std::vector<std::string_view> views(texts.begin(), texts.end());
  std::vector<PartProblem> problems;
  return DecodeParts(views, set, problems);
}

// Copies the texts, so a test can damage them and still compare with the parts as encoded.
std::vector<std::string> TextsOf(const std::vector<OutputFile>& parts) {
  std::vector<std::string> texts;
  for (const OutputFile& part : parts) texts.push_back(part.text);
  return texts;
}

// Removes physical line `line` (0 = header) of a part text.
std::string WithoutLine(const std::string& text, std::size_t line) {
  std::vector<std::string_view> views = SplitLines(text);
  // The views point into the text passed in; copying them to strings gives JoinLines lines of its
  // own to work on.
  std::vector<std::string> lines(views.begin(), views.end());
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
  return JoinLines(lines);
}

// Sender side answers the receiver's report; the receiver applies it to its metafile.
SetState Corrected(const SetState& received, const std::string& original) {
  ErrorReport report;
  // The report goes through its text form, and the set below through its metafile bytes, so the
  // file formats are tested along with the repair.
  EXPECT_EQ(ReadErrorReport(ErrorReportText(ReportOfSet(received)), report), ReportProblem::none);
  std::vector<OutputFile> files;
  EXPECT_EQ(BuildCorrection(report, original, kStamp, files), CorrectionProblem::none);
  SetState set;
  EXPECT_TRUE(ReadMetafile(MetafileBytes(received), set));
  // With false as the last argument neither a missing CRC nor a differing stamp is let through.
  for (const OutputFile& file : files) EXPECT_EQ(ApplyCorrection(set, file.text, false), ApplyProblem::none);
  return set;
}

TEST(Set, EveryLineLengthComesBack) {
  // The sizes sit around the edges: 61 to 63 around one line, and 8556 and 8557 around a full part
  // of 138 lines, where the second part begins.
  for (std::size_t size : {1u, 61u, 62u, 63u, 124u, 8556u, 8557u}) {
    std::string data = RandomBytes(size, static_cast<unsigned>(size));
    std::vector<OutputFile> parts = Encode(data, kDefaultLinesPerPart);
    SetState set;
    ASSERT_EQ(Decode(TextsOf(parts), set), PartProblem::none) << size;
    EXPECT_EQ(MissingLineCount(set), 0) << size;
    EXPECT_EQ(set.data, data) << size;
    EXPECT_EQ(set.headerName, "DATA.BIN");
    // A plain 8.3 name gets no name line; readers then take the header's name in lower case.
    EXPECT_EQ(set.fullName, "data.bin");
    EXPECT_EQ(set.stamp, kStamp);
  }
}

TEST(Set, PartFilesAreNamedAndLaidOut) {
  std::vector<OutputFile> parts = Encode(RandomBytes(5000, 1), 39, "p5000.bin");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].name, "P5000.P01");
  EXPECT_EQ(parts[2].name, "P5000.P03");
  std::vector<std::string_view> first = SplitLines(parts[0].text);
  // 39 code lines with the header, the name line and the stop line. "p5000.bin" needs a name line
  // because it is not written as in the header, P5000.BIN.
  ASSERT_EQ(first.size(), 39u + 3);
  // After the decimal size come two hex fields: 027 is 39 lines, and 09C0 is 2496, which is 39 *
  // 64.
  EXPECT_EQ(first[0].substr(0, 48), " go_7+. 001 of 003 P5000.BIN    0005000 09C0 027");
  EXPECT_EQ(base::TextFrom(first[0], base::PositionOf(first[0], "of") - 4, 3), "001");
  EXPECT_EQ(base::TextFrom(first[0], base::PositionOf(first[0], "of") + 3, 3), "003");
  EXPECT_EQ(first.back().substr(0, 37), " stop_7+. (P5000.P01/03) [58CF645C]  ");
  for (std::string_view line : first) EXPECT_EQ(line.size(), 69u);
  // 42 lines of 69 bytes, each closed by CR LF.
  EXPECT_EQ(parts[0].text.size(), 42u * 71);
  EXPECT_EQ(parts[0].text.substr(69, 2), "\r\n");
  std::vector<OutputFile> single = Encode("x", kDefaultLinesPerPart, "INFO.INF");
  ASSERT_EQ(single.size(), 1u);
  // A set of one part is called .7PL instead of .P01, and its stop line leaves out the part count.
  EXPECT_EQ(single[0].name, "INFO.7PL");
  EXPECT_EQ(SplitLines(single[0].text).back().substr(0, 32), " stop_7+. (INFO.7PL) [58CF645C] ");
}

TEST(Set, OnlyThePartsInTheRangeAreWritten) {
  EncodeOptions options;
  options.linesPerPart = 10;
  ASSERT_TRUE(ReadPartRange("2-3", options.range));
  // 35 lines at 10 a part make four parts, so the range 2-3 leaves out one at each end.
  std::string data = RandomBytes(62 * 35, 2);
  std::vector<OutputFile> parts;
  ASSERT_EQ(EncodeFile(data, "R.BIN", kStamp, options, parts), EncodeProblem::none);
  ASSERT_EQ(parts.size(), 2u);
  std::vector<OutputFile> all = Encode(data, 10, "R.BIN");
  EXPECT_EQ(parts[0].name, "R.P02");
  // A part must not depend on which others are written with it, or parts sent again later would
  // not fit the first ones.
  EXPECT_EQ(parts[0].text, all[1].text);
  EXPECT_EQ(parts[1].text, all[2].text);
  ASSERT_TRUE(ReadPartRange("5", options.range));
  // The range itself is readable, but the set ends at part 4.
  EXPECT_EQ(EncodeFile(data, "R.BIN", kStamp, options, parts), EncodeProblem::nothingInRange);
}

TEST(Set, EncodingRefusals) {
  std::vector<OutputFile> parts;
  EncodeOptions options;
  EXPECT_EQ(EncodeFile("", "E.BIN", kStamp, options, parts), EncodeProblem::emptyFile);
  // ".BIN" has nothing before its dot, so no base is left to name the parts by.
  EXPECT_EQ(EncodeFile("abc", ".BIN", kStamp, options, parts), EncodeProblem::noName);
  options.linesPerPart = 1;
  // 256 lines at one a part are one part more than the 255 allowed.
  EXPECT_EQ(EncodeFile(RandomBytes(62 * 256, 3), "BIG.BIN", kStamp, options, parts), EncodeProblem::tooManyParts);
  EXPECT_TRUE(parts.empty());
}

TEST(Set, JunkAroundThePartsAndAnySeparatorIsTolerated) {
  std::string data = RandomBytes(62 * 7, 4);
  std::vector<OutputFile> parts = Encode(data, 3);
  std::vector<std::string> texts = TextsOf(parts);
  texts[0] = "SP DEST @ BBS < CALL\r\n\r\nsome mail text\r\n" + texts[0] + "/EX\r\nmore junk\r\n";
  // CR LF turns into LF LF here, so an empty line follows each line of this part; the next one
  // keeps just its LF.
  for (char& c : texts[1]) {
    if (c == '\r') c = '\n';
  }
  std::string lf;
  for (char c : texts[2]) {
    if (c != '\r') lf += c;
  }
  texts[2] = lf;
  SetState set;
  ASSERT_EQ(Decode(texts, set), PartProblem::none);
  EXPECT_EQ(MissingLineCount(set), 0);
  EXPECT_EQ(set.data, data);
}

// Line numbers count within a part, so the lines of a following part must never fill the
// gaps of one whose stop line was lost.
TEST(Set, APartWithoutStopLineEndsAtTheNextHeader) {
  std::string data = RandomBytes(62 * 6, 10);
  std::vector<OutputFile> parts = Encode(data, 3);
  ASSERT_EQ(parts.size(), 2u);
  std::vector<std::string_view> first = SplitLines(parts[0].text);
  // Header, code lines 0 and 2: code line 1 and the stop line are lost.
  std::string joined = JoinLines({std::string(first[0]), std::string(first[1]), std::string(first[3])}) + parts[1].text;
  SetState set;
  ASSERT_EQ(Decode({joined}, set), PartProblem::none);
  EXPECT_EQ(MissingLineCount(set), 4);
  EXPECT_TRUE(set.missing[1]);
  // A missing line holds zeros at its place, so the lines after it keep their offsets.
  EXPECT_EQ(set.data.substr(62, 62), std::string(62, '\0'));
}

TEST(Set, AMissingPartIsReportedLineByLineAndCorrected) {
  std::string data = RandomBytes(62 * 25 + 17, 5);
  std::vector<OutputFile> parts = Encode(data, 10);
  ASSERT_EQ(parts.size(), 3u);
  // Each part is left out in turn. The set can be set up from any of the others, since their
  // headers each carry its name, size and cut.
  for (std::size_t lost = 0; lost < parts.size(); ++lost) {
    std::vector<std::string> texts = TextsOf(parts);
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(lost));
    SetState set;
    ASSERT_EQ(Decode(texts, set), PartProblem::none) << lost;
    // 62 * 25 + 17 bytes are 26 lines, cut into 10, 10 and 6.
    EXPECT_EQ(MissingLineCount(set), lost == 2 ? 6 : 10) << lost;
    EXPECT_EQ(set.fullName, "data.bin");
    ErrorReport report = ReportOfSet(set);
    ASSERT_EQ(report.parts.size(), 1u);
    EXPECT_EQ(report.parts[0].part, static_cast<int>(lost) + 1);
    SetState corrected = Corrected(set, data);
    EXPECT_EQ(MissingLineCount(corrected), 0) << lost;
    EXPECT_EQ(corrected.data, data) << lost;
  }
}

TEST(Set, DamagedLinesAreReportedAndCorrected) {
  std::string data = RandomBytes(62 * 30, 6);
  std::vector<OutputFile> parts = Encode(data, 10);
  std::vector<std::string> texts = TextsOf(parts);
  // The lines behind the gap still land in the right place, because a code line carries its own
  // number and is not counted by position.
  texts[0] = WithoutLine(texts[0], 1);  // code line 0 of part 1 (a plain 8.3 name has no name line)
  std::string& second = texts[1];
  second[second.find("\r\n") + 2 + 71 * 4 + 10] ^= 0x01;  // a byte of code line 4 of part 2
  second[second.find("\r\n") + 2 + 71 * 5 + 10] = ' ';    // one of line 5
  SetState set;
  ASSERT_EQ(Decode(texts, set), PartProblem::none);
  EXPECT_EQ(MissingLineCount(set), 3);
  ErrorReport report = ReportOfSet(set);
  ASSERT_EQ(report.parts.size(), 2u);
  EXPECT_EQ(report.parts[0].lines, std::vector<int>({0}));
  EXPECT_EQ(report.parts[1].lines, std::vector<int>({4, 5}));
  EXPECT_EQ(std::count(set.data.begin(), set.data.begin() + 62, '\0'), 62);
  SetState corrected = Corrected(set, data);
  EXPECT_EQ(corrected.data, data);
}

TEST(Set, ALostNameLineCostsTheFirstCodeLine) {
  std::string data = RandomBytes(62 * 3, 7);
  std::vector<OutputFile> parts = Encode(data, kDefaultLinesPerPart, "Mixed Case.bin");
  SetState set;
  ASSERT_EQ(Decode({WithoutLine(parts[0].text, 1)}, set), PartProblem::none);
  EXPECT_EQ(set.fullName, "mixed_ca.bin");
  EXPECT_TRUE(set.missing[0]);
  EXPECT_EQ(MissingLineCount(set), 1);
}

TEST(Set, PartsThatCannotBeUsed) {
  std::vector<OutputFile> parts = Encode(RandomBytes(62 * 4, 8), 2);
  std::string noHeader = WithoutLine(parts[0].text, 0);
  std::string stripped = parts[0].text;
  // Clearing the top bit turns the marker bytes B0 B1 into 30 31. This gets a problem of its own,
  // apart from a header whose check fails.
  for (char& c : stripped) c = static_cast<char>(c & 0x7F);
  std::string corrupt = parts[0].text;
  corrupt[20] = 'X';
  SetState set;
  EXPECT_EQ(Decode({noHeader}, set), PartProblem::noHeader);
  EXPECT_EQ(Decode({stripped}, set), PartProblem::markerMissing);
  EXPECT_EQ(Decode({corrupt}, set), PartProblem::headerCorrupt);
  EXPECT_EQ(Decode({}, set), PartProblem::noHeader);
  std::vector<OutputFile> other = Encode(RandomBytes(62 * 4, 9), 2, "OTHER.BIN");
  // Two sound parts that belong to different sets make the whole decoding fail.
  EXPECT_EQ(Decode({parts[0].text, other[1].text}, set), PartProblem::otherSet);
  // A part whose header is damaged counts as missing when another part gives the set.
  std::vector<std::string_view> texts = {corrupt, parts[1].text};
  std::vector<PartProblem> problems;
  ASSERT_EQ(DecodeParts(texts, set, problems), PartProblem::none);
  EXPECT_EQ(problems[0], PartProblem::headerCorrupt);
  // The two missing lines are those of part 1, whose damaged header makes its code lines unusable.
  EXPECT_EQ(MissingLineCount(set), 2);
}

// The tasks last to first and `meanwhile` after them: a decoding must give the same set
// whatever order its runner takes.
void RunBackwards(int count, const std::function<void(int)>& task, const std::function<void()>& meanwhile) {
  for (int i = count - 1; i >= 0; --i) task(i);
  // The caller may pass no such function, and calling an empty std::function throws.
  if (meanwhile) meanwhile();
}

// As 7PLUS.EXE decodes: the parts in batches (of two here), the next batch admitted while
// one is decoded.
SetState DecodeInBatches(const std::vector<std::string>& texts, const base::TaskRunner& runner) {
  SetState set;
  PartsDecoding decoding;
  decoding.runner = runner;
  // Shared by reference with the lambda, so the position carries on when the decoder calls it in
  // the middle of a batch.
  std::size_t next = 0;
  auto admitTwo = [&] {
    // Both limits are needed: two parts a batch, and no step past the last text when their number
    // is odd.
    for (int i = 0; i < 2 && next < texts.size(); ++i, ++next) AdmitPart(decoding, set, texts[next]);
  };
  admitTwo();
  while (!decoding.admitted.empty() || next < texts.size()) DecodeAdmitted(decoding, set, admitTwo);
  // The outcome is asked for once the last batch is done, when each part has had its say.
  EXPECT_EQ(DecodingOutcome(decoding), PartProblem::none);
  return set;
}

TEST(Set, EverySmallSizeComesBack) {
  // One line a part gives up to three parts here (130 bytes are 62 + 62 + 6), so short last lines
  // of many lengths meet set borders.
  for (std::size_t size = 1; size <= 130; ++size) {
    std::string data = RandomBytes(size, static_cast<unsigned>(size));
    std::vector<std::string_view> views;
    std::vector<OutputFile> parts = Encode(data, 1);
    for (const OutputFile& part : parts) views.push_back(part.text);
    // Wrapping both functions gives the list a single element type, which the loop needs.
    for (const base::TaskRunner& runner : {base::TaskRunner(base::RunInOrder), base::TaskRunner(RunBackwards)}) {
      SetState set;
      std::vector<PartProblem> problems;
      ASSERT_EQ(DecodeParts(views, set, problems, runner), PartProblem::none) << size;
      EXPECT_EQ(set.data, data) << size;
      EXPECT_EQ(MissingLineCount(set), 0) << size;
    }
  }
}

// Where two parts of one number give a line, the one given first counts, and the time stamp
// is that of the first stop line given; in which order the tasks run does not matter.
TEST(Set, TheOrderOfThePartsCountsAndThatOfTheTasksDoesNot) {
  constexpr std::uint32_t kOtherStamp = 0x12345678;
  // 31 lines at 10 a part: three full parts and a fourth of one line with 5 bytes.
  std::string data = RandomBytes(62 * 30 + 5, 11);
  std::string other = RandomBytes(62 * 30 + 5, 12);
  std::vector<OutputFile> parts = Encode(data, 10);
  EncodeOptions options;
  options.linesPerPart = 10;
  std::vector<OutputFile> again;
  ASSERT_EQ(EncodeFile(other, "DATA.BIN", kOtherStamp, options, again), EncodeProblem::none);
  ASSERT_EQ(parts.size(), 4u);
  // Part 2 first, without its stop line (physical line 11) and its code line 2 (line 3).
  std::vector<std::string> texts = {WithoutLine(WithoutLine(parts[1].text, 11), 3),
                                    again[1].text,
                                    parts[0].text,
                                    again[0].text,
                                    parts[2].text,
                                    parts[3].text};
  std::string expected = data;
  expected.replace(62 * 12, 62, other, 62 * 12, 62);
  for (const base::TaskRunner& runner : {base::TaskRunner(base::RunInOrder), base::TaskRunner(RunBackwards)}) {
    std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<PartProblem> problems;
    SetState set;
    ASSERT_EQ(DecodeParts(views, set, problems, runner), PartProblem::none);
    EXPECT_EQ(set.data, expected);
    EXPECT_EQ(MissingLineCount(set), 0);
    // The first text has lost its stop line, so the first one met is in the second text, which was
    // written with the other stamp.
    EXPECT_EQ(set.stamp, kOtherStamp);
    // The second and third batches are admitted while an earlier one is decoded; first come, first
    // counted must hold across them too.
    SetState batched = DecodeInBatches(texts, runner);
    EXPECT_EQ(batched.data, expected);
    EXPECT_EQ(batched.missing, set.missing);
    EXPECT_EQ(batched.stamp, kOtherStamp);
  }
}

TEST(Set, AHeaderNameNeverNamesAPath) {
  // Built by hand to put a path where the encoder would have written a plain name. 0040 is 64 for
  // the single line, as in the headers above.
  std::string header = " go_7+. 001 of 001 ..\\X:Y.BIN  0000001 0040 001 (7PLUS v2.2) ";
  std::string line = EncodeCodeLine("A", 0);
  std::string text = MarkedLine(header, ' ', kFlagPlain) + "\r\n" + line + "\r\n";
  SetState set;
  ASSERT_EQ(Decode({text}, set), PartProblem::none);
  // The two dots, the backslash and the colon each become an underscore, so the name cannot lead
  // to another directory.
  EXPECT_EQ(set.headerName, "___X_Y.BIN");
  // The code line carries 62 bytes, but the header's size of 1 cuts the data to "A". No stop line
  // is needed for that.
  EXPECT_EQ(set.data, "A");
}

}  // namespace
}  // namespace sevenplus
