// The vector sets written by another 7plus program: we decode their parts, answer their
// error reports, apply their correction files, and encode the same code lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/encoder.h"
#include "platform/sevenplus/errorreport.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/textlines.h"
#include "tests/sevenplus/texts.h"
#include "tests/sevenplus/vectorfiles.h"
#include "tests/support/encode_whole_file.h"

namespace sevenplus {
namespace {

using sevenplus_test::Lines;
using sevenplus_test::ReadVector;
using sevenplus_test::VectorFileNames;

// One vector set and what its files must show. dir is both the sub-directory and the suffix of the
// test names, so it may hold only letters, digits and underscores and must be unique.
struct VectorCase {
  std::string dir;
  std::string inputName;
  std::uint32_t stamp;  // the low 32 bits of what the other program wrote
  int linesPerPart;     // the split it used
  std::string base;     // of its file names
  int missingLines;     // in the damaged copy
};

// The rows cover the default split and two explicit ones. In the last, the base is the first eight
// characters of the long name in lower case, with "_" for blanks: "My Long Name.data" gives
// "my_long_".
const VectorCase kVectors[] = {
    {"v1_one", "one.bin", 0x2A4320A3, kDefaultLinesPerPart, "one", 1},
    {"v2_62", "sixtytwo.bin", 0x2C6428C4, kDefaultLinesPerPart, "sixtytwo", 1},
    {"v3_5000", "p5000.bin", 0x58CF645C, 40, "p5000", 1},
    {"v4_long", "My Long Name.data", 0x3D4A5145, 20, "my_long_", 19},
};

std::string Input(const VectorCase& v) { return ReadVector(v.dir + "/input/" + v.inputName); }

std::vector<std::string> Texts(const std::string& dir) {
  std::vector<std::string> texts;
  for (const std::string& name : VectorFileNames(dir)) texts.push_back(ReadVector(dir + "/" + name));
  return texts;
}

// The views point into texts, so the strings must outlive the call. The list of single problems is
// dropped: callers see only the returned result and the set.
PartProblem Decode(const std::vector<std::string>& texts, SetState& set) {
  std::vector<std::string_view> views(texts.begin(), texts.end());
  std::vector<PartProblem> problems;
  return DecodeParts(views, set, problems);
}

class Vectors : public ::testing::TestWithParam<VectorCase> {};

TEST_P(Vectors, TheirPartsDecodeToTheOriginal) {
  const VectorCase& v = GetParam();
  SetState set;
  ASSERT_EQ(Decode(Texts(v.dir + "/encoded"), set), PartProblem::none);
  EXPECT_EQ(MissingLineCount(set), 0);
  EXPECT_EQ(set.data, Input(v));
  EXPECT_EQ(set.fullName, v.inputName);
  EXPECT_EQ(set.stamp, v.stamp);
}

TEST_P(Vectors, TheirPartsDecodeInAnyOrder) {
  const VectorCase& v = GetParam();
  std::vector<std::string> texts = Texts(v.dir + "/encoded");
  // The part with the highest name now comes first, so the decoder cannot count on meeting the
  // first part before the others.
  std::reverse(texts.begin(), texts.end());
  SetState set;
  ASSERT_EQ(Decode(texts, set), PartProblem::none);
  EXPECT_EQ(set.data, Input(v));
}

TEST_P(Vectors, TheirDamagedPartsGiveTheirReportMetafileAndIndex) {
  const VectorCase& v = GetParam();
  SetState set;
  // Missing lines are no problem of a part: decoding still returns none, and the gaps show only in
  // the count.
  ASSERT_EQ(Decode(Texts(v.dir + "/damaged"), set), PartProblem::none);
  EXPECT_EQ(MissingLineCount(set), v.missingLines);
  // The whole buffer is compared, so the bytes that stand in for missing lines must match theirs
  // too.
  EXPECT_EQ(set.data, ReadVector(v.dir + "/after_decode/" + v.base + ".7mf"));
  // Their index keeps the low 32 bits of the time stamp, as ours does.
  EXPECT_EQ(IndexBytes(set), ReadVector(v.dir + "/after_decode/" + v.base + ".7ix"));
  // Their report differs only in the time stamp (48 bits) and so in the CRC.
  std::vector<std::string> ours = Lines(ErrorReportText(ReportOfSet(set)));
  std::vector<std::string> theirs = Lines(ReadVector(v.dir + "/after_decode/" + v.base + ".err"));
  // The loop below indexes theirs by the size of ours, so unequal sizes must stop the test here.
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (base::StartsWith(theirs[i], "[")) {
      EXPECT_EQ(ours[i], "[" + HexText(v.stamp, 1) + "]");
    } else if (!base::StartsWith(theirs[i], "CRC ")) {
      EXPECT_EQ(ours[i], theirs[i]) << "line " << i;
    }
  }
}

TEST_P(Vectors, TheirReportsAreReadWithTheirCrc) {
  const VectorCase& v = GetParam();
  ErrorReport report;
  ASSERT_EQ(ReadErrorReport(ReadVector(v.dir + "/after_decode/" + v.base + ".err"), report), ReportProblem::none);
  EXPECT_EQ(report.stamp, v.stamp);
  EXPECT_EQ(report.size, Input(v).size());
  // A report writes the default split as 1 and any other as itself: v1_one expects 1, v3_5000
  // expects 40.
  EXPECT_EQ(report.linesPerPart, v.linesPerPart == kDefaultLinesPerPart ? 1 : v.linesPerPart);
  // The missing lines are listed part by part, so the total is summed over the parts; v4_long must
  // reach 19.
  int listed = 0;
  for (const MissingLines& part : report.parts) listed += static_cast<int>(part.lines.size());
  EXPECT_EQ(listed, v.missingLines);
}

// Goes the whole way round: their report and the original input give our correction, which then
// fills the gaps of the set loaded from their metafile and index.
TEST_P(Vectors, OurCorrectionOfTheirReportRebuildsTheirMetafile) {
  const VectorCase& v = GetParam();
  ErrorReport report;
  ASSERT_EQ(ReadErrorReport(ReadVector(v.dir + "/after_decode/" + v.base + ".err"), report), ReportProblem::none);
  std::vector<OutputFile> files;
  ASSERT_EQ(BuildCorrection(report, Input(v), v.stamp, files), CorrectionProblem::none);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, base::UpperCase(v.base) + ".COR");
  SetState set;
  ASSERT_TRUE(ReadMetafileAndIndex(ReadVector(v.dir + "/after_decode/" + v.base + ".7mf"),
                                   ReadVector(v.dir + "/after_decode/" + v.base + ".7ix"), set));
  // The correction was built with v.stamp, the stamp their index holds, so it applies without
  // force.
  ASSERT_EQ(ApplyCorrection(set, files[0].text, false), ApplyProblem::none);
  EXPECT_EQ(MissingLineCount(set), 0);
  EXPECT_EQ(set.data, Input(v));
  // Line for line it is their correction file, but for the time stamp, the CRC and the
  // letter case of the part marks.
  std::vector<std::string> ours = Lines(files[0].text);
  std::vector<std::string> theirs = Lines(ReadVector(v.dir + "/cor/" + v.base + ".cor"));
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    // The second line carries the time stamp: the text before the bracket must be theirs, the
    // stamp is the 32-bit one.
    if (i == 1) {
      EXPECT_EQ(ours[i], base::TextBefore(theirs[i], "[") + "[" + HexText(v.stamp, 1) + "]");
    } else if (!base::StartsWith(theirs[i], "CRC ")) {
      EXPECT_EQ(base::UpperCase(ours[i]), base::UpperCase(theirs[i])) << "line " << i;
    }
  }
}

TEST_P(Vectors, TheirCorrectionAppliesToOurMetafile) {
  const VectorCase& v = GetParam();
  SetState decoded;
  ASSERT_EQ(Decode(Texts(v.dir + "/damaged"), decoded), PartProblem::none);
  // A fresh set is filled from the metafile bytes alone, so the name and stamp checked at the end
  // cannot be left over from decoded.
  SetState set;
  ASSERT_TRUE(ReadMetafile(MetafileBytes(decoded), set));
  EXPECT_EQ(MissingLineCount(set), v.missingLines);
  // Their 48-bit time stamp compares on its low 32 bits: no force needed.
  ASSERT_EQ(ApplyCorrection(set, ReadVector(v.dir + "/cor/" + v.base + ".cor"), false), ApplyProblem::none);
  EXPECT_EQ(MissingLineCount(set), 0);
  EXPECT_EQ(set.data, Input(v));
  EXPECT_EQ(set.fullName, v.inputName);
  EXPECT_EQ(set.stamp, v.stamp);
}

TEST_P(Vectors, OurEncodingHasTheirLines) {
  const VectorCase& v = GetParam();
  EncodeOptions options;
  options.linesPerPart = v.linesPerPart;
  std::vector<OutputFile> parts;
  ASSERT_EQ(EncodeFile(Input(v), v.inputName, v.stamp, options, parts), EncodeProblem::none);
  // Part p is compared with the p-th name in sorted order, so the part files must sort in the
  // order in which the encoder returns the parts.
  std::vector<std::string> theirNames = VectorFileNames(v.dir + "/encoded");
  ASSERT_EQ(parts.size(), theirNames.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    EXPECT_EQ(parts[p].name, base::UpperCase(theirNames[p]));
    std::vector<std::string> ours = Lines(parts[p].text);
    std::vector<std::string> theirs = Lines(ReadVector(v.dir + "/encoded/" + theirNames[p]));
    ASSERT_EQ(ours.size(), theirs.size());
    // The last line is left out here, as it holds the time stamp and is checked piece by piece
    // below.
    for (std::size_t i = 0; i + 1 < ours.size(); ++i) EXPECT_EQ(ours[i], theirs[i]) << p << ":" << i;
    // The stop line carries the 32-bit time stamp, so its check symbols differ.
    EXPECT_EQ(ours.back().substr(0, ours.back().find('[')), base::TextBefore(theirs.back(), "["));
    EXPECT_NE(ours.back().find("[" + HexText(v.stamp, 1) + "]"), std::string::npos);
    // The line keeps its full length of 69 characters although our stamp has fewer digits than
    // theirs.
    EXPECT_EQ(ours.back().size(), 69u);
  }
}

// The directory becomes the last piece of the test name, as in
// All/Vectors.OurEncodingHasTheirLines/v1_one, so one vector can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(All, Vectors, ::testing::ValuesIn(kVectors),
                         [](const ::testing::TestParamInfo<VectorCase>& info) { return info.param.dir; });

// A plain TEST, as it needs no VectorCase. It runs once in the suite Vectors, apart from
// All/Vectors, which holds the parameterized tests.
TEST(Vectors, AnEmptyFileIsRefused) {
  std::vector<OutputFile> parts;
  EXPECT_EQ(EncodeFile(ReadVector("v0_empty/input/empty.bin"), "empty.bin", 0x22210000, EncodeOptions{}, parts),
            EncodeProblem::emptyFile);
  // A refusal must leave the output list empty, with no part begun.
  EXPECT_TRUE(parts.empty());
}

}  // namespace
}  // namespace sevenplus
