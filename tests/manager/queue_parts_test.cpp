// QueuePartsAndReport and WritePartMessage on part files of a directory, also in COR mode.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "manager/part_messages.h"
#include "manager/run_state.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "tests/support/e2e.h"
#include "tests/support/scoped_env.h"
#include "tests/support/station.h"

namespace manager {

namespace {

// Ends in the "C" that SetUp puts into run.credit, so the two change together.
const std::string kBanner = "7Plus manager for BRAVLIN v2.7 by C";

// Keeps the part files and the output in two directories of one DOS drive: a test writes parts to
// PARTS, the current directory, and reads the messages from the import file in START. The texts
// expected below repeat the calls and the destination set here.
class QueuePartsTest : public ::testing::Test {
 protected:
  // DOS_DRIVE_T is set before InitDrives, which needs it to map T:, and both directories exist
  // before ChangeDir enters PARTS. QueuePartsAndReport is given no parts directory, so the current
  // one decides where it looks. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    env.Set("DOS_DRIVE_T", drive.Root());
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/kambu"), 0);
    drive.MakeDirs({"START"});
    drive.MakeDirs({"PARTS"});
    run.startDir = "T:\\START";
    run.importPath = "T:\\START\\BRAVLIN.IN";
    run.credit = "C";
    run.destination = "SP DEST @ ROUTE";
    config = {"Q1XYZ", "Q6UVW", "T:\\SEND\\", "500"};
    ASSERT_EQ(dos::ChangeDrive("T"), 0);
    ASSERT_EQ(dos::ChangeDir("T:\\PARTS"), 0);
  }

  std::string ImportFile() const { return drive.Read("START/BRAVLIN.IN"); }

  // Builds the whole text of one expected part message, without the report that follows the last
  // one. With cor set, the banner and a blank line come between the title and the file's lines.
  std::string Part(const std::string& title, const std::vector<std::string>& lines, bool cor = false) const {
    std::vector<std::string> all{"#", "SP DEST @ ROUTE < Q1XYZ", title};
    if (cor) all.insert(all.end(), {kBanner, ""});
    all.insert(all.end(), lines.begin(), lines.end());
    all.insert(all.end(), {"", "Please Send ERR-Files to Q1XYZ @ Q6UVW", "/EX"});
    return e2e::CrLf(all);
  }

  // Members are destroyed in reverse order, so env goes before the drive whose root DOS_DRIVE_T
  // names.
  e2e::Station drive{'T'};
  e2e::ScopedEnv env;
  RunState run;
  ManagerConfig config;
};

struct TitleCase {
  const char* what;
  std::string firstLine;
  std::string title;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class PartTitleTest : public QueuePartsTest, public ::testing::WithParamInterface<TitleCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TitleCase; without it a failure would show the struct's raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.what; }

TEST_P(PartTitleTest, NumberAndCountComeFromAroundOf) {
  const TitleCase& c = GetParam();
  drive.Write("PARTS/NAME.P01", c.firstLine + "\r\nline 2\r\n");
  QueuePartsAndReport(run, config, "NAME.ZIP");
  std::string report =
      e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", kBanner, "",
                 "The file NAME.ZIP will be sent to : SP DEST @ ROUTE", "", "", "Number of 7+ messages : 1", "/EX"});
  // Comparing the whole import file also fixes the order, part message first and report after it.
  // Only the longest case is changed by substr: its 19 leading characters and 90 letters n come to
  // 109, of which 80 stay, 61 of them n.
  EXPECT_EQ(ImportFile(), Part(c.title, {c.firstLine.substr(0, 80), "line 2"}) + report);
  EXPECT_FALSE(drive.Has("PARTS/NAME.P01"));
  EXPECT_EQ(dos::GetCurrentDir(), "T:\\START");
}

// Leading zeros are dropped but blanks are kept: "001 of 005" gives [1/5], while "  12 of 034"
// gives [ 12/34] with one of its two blanks. If nothing is left, as with 000, the brackets go too.
// Test names use the index because the descriptions hold blanks, which GoogleTest doesn't allow in
// names; a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    FirstLines, PartTitleTest,
    ::testing::Values(TitleCase{"leading zeros go", " go_7+. 001 of 005 NAME.ZIP", "(7+) NAME.P01 [1/5]"},
                      TitleCase{"three digits stay", " go_7+. 123 of 200 NAME.ZIP", "(7+) NAME.P01 [123/200]"},
                      TitleCase{"no numbers around of", "just some text", "(7+) NAME.P01"},
                      TitleCase{"zeros only leave no number", " go_7+. 000 of 000", "(7+) NAME.P01"},
                      TitleCase{"blanks before the number", "go_7+.  12 of 034", "(7+) NAME.P01 [ 12/34]"},
                      TitleCase{"of in upper case is not seen", " go_7+. 001 OF 005", "(7+) NAME.P01"},
                      TitleCase{"a long first line is cut at 80", " go_7+. 002 of 003 " + std::string(90, 'n'),
                                "(7+) NAME.P01 [2/3]"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(QueuePartsTest, CorModeAddsTheBannerAndReportsACorrectionFile) {
  run.corMode = true;
  drive.Write("PARTS/NAME.COR", " go_text. NAME.COR\r\ncorrection\r\n");
  drive.Write("PARTS/OTHER.COR", "not of this name\r\n");
  QueuePartsAndReport(run, config, "NAME.ZIP");
  std::string report = e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", kBanner, "",
                                  "A COR file of NAME.ZIP has been sent to SP DEST @ ROUTE", "", "",
                                  "Number of 7+ messages : 1", "/EX"});
  EXPECT_EQ(ImportFile(), Part("(7+) NAME.COR", {" go_text. NAME.COR", "correction"}, true) + report);
  // NAME.COR is gone once queued, and the correction file of another name stays.
  EXPECT_EQ(drive.List("PARTS"), (std::vector<std::string>{"OTHER.COR"}));
}

TEST_F(QueuePartsTest, Auto7pTitlesAreTheBareNames) {
  run.toAuto7p = true;
  drive.Write("PARTS/NAME.7PL", " go_7+. 001 of 001 NAME.ZIP\r\n");
  QueuePartsAndReport(run, config, "NAME.ZIP");
  // Compares only as many characters as the expected message has, so the report behind it is not
  // checked here.
  EXPECT_EQ(ImportFile().substr(0, Part("NAME.7PL", {" go_7+. 001 of 001 NAME.ZIP"}).size()),
            Part("NAME.7PL", {" go_7+. 001 of 001 NAME.ZIP"}));
}

// The layer shows a host name longer than a DOS name under its 8.3 alias (NAME~1.PAR), which
// is no name of the set NAME.
TEST_F(QueuePartsTest, AFileNamedLongerThanADosNameIsNoPartOfTheSet) {
  drive.Write("PARTS/NAME.PARTFILE01", " go_7+. 001 of 002 NAME.ZIP\r\n");
  QueuePartsAndReport(run, config, "NAME.ZIP");
  EXPECT_EQ(ImportFile(), e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", kBanner, "",
                                     "The file NAME.ZIP will be sent to : SP DEST @ ROUTE", "", "",
                                     "Number of 7+ messages : 0", "/EX"}));
  EXPECT_TRUE(drive.Has("PARTS/NAME.PARTFILE01"));
}

TEST_F(QueuePartsTest, ADirectoryPartOfTheNameIsLeftOutOfThePatternButShownInTheReport) {
  // The range only shapes the report line, "2-4" becoming "2 to 4"; the count below is 1 because
  // one file was queued, not three for the range.
  run.partRange = "2-4";
  drive.Write("PARTS/FOO.P02", " go_7+. 002 of 004\r\n");
  // Neither a longer name nor one with the directory part matches the pattern FOO.*.
  drive.Write("PARTS/FOOBAR.P01", " go_7+. 001 of 004\r\n");
  // Would be queued as well if the pattern were built from the directory DIR instead of the last
  // component FOO.
  drive.Write("PARTS/DIR.P01", " go_7+. 001 of 004\r\n");
  QueuePartsAndReport(run, config, "SUB\\DIR\\FOO.ZIP");
  std::string report = e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", kBanner, "",
                                  "The file SUB\\DIR\\FOO.ZIP will be sent to : SP DEST @ ROUTE", "", "Part : 2 to 4",
                                  "Number of 7+ messages : 1", "/EX"});
  EXPECT_EQ(ImportFile(), Part("(7+) FOO.P02 [2/4]", {" go_7+. 002 of 004"}) + report);
}

TEST_F(QueuePartsTest, NoPartFilesGiveAReportOfNone) {
  // A single number is shown as it stands, without "to". With nothing queued, the import file
  // holds the report alone.
  run.partRange = "7";
  QueuePartsAndReport(run, config, "NONE.ZIP");
  EXPECT_EQ(ImportFile(), e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", kBanner, "",
                                     "The file NONE.ZIP will be sent to : SP DEST @ ROUTE", "", "Part : 7",
                                     "Number of 7+ messages : 0", "/EX"}));
}

}  // namespace

}  // namespace manager
