// ParseRequest on a table of request message files.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "manager/release.h"
#include "manager/request.h"
#include "manager/run_state.h"
#include "platform/dos/drives.h"
#include "tests/support/e2e.h"
#include "tests/support/scoped_env.h"
#include "tests/support/station.h"

namespace manager {

namespace {

// What ParseRequest must leave in the RunState fields of the same names. The rows fill the members
// by position, so a new member in the middle would shift the values after it in every row.
struct Expected {
  // At most 10 characters, starting two positions after the "<", with their case kept. When no "<"
  // is seen the text starts at position 2, so "SP KAMBU" gives "P KAMBU".
  std::string sender;
  std::string title;
  std::string destination;
  // Equal to destination unless an INFO line brings its own "TO S". A later line of that kind
  // replaces it: "more info to sb b" after "INFO TO SB A" leaves "SB B".
  std::string infoDestination;
  // The text after "PART " as it stands, such as "2-4". It is empty both when no PART line counts
  // and when nothing follows the keyword.
  std::string partRange;
  std::string inf7Text;
  bool inf7Given = false;
  bool infoGiven = false;
  // Follows from the destination text: "SP AUTO7P @ WW" sets it in both releases.
  bool toAuto7p = false;
};

struct RequestCase {
  const char* what;
  std::vector<std::string> lines;  // written with CR LF
  Expected expected;
  // Last and with a default, so that only the 1.7a rows name a release. A pointer needs just the
  // address, so building the table does not depend on the release being initialised first.
  const Release* release = &kRelease27;
};

// GoogleTest finds this overload through the namespace of RequestCase, so it has to stay beside
// the type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.what; }

// Longer than the 80 characters that 2.7 looks at in a line, so whatever a row puts behind it is
// out of view. It has to be defined before kCases, whose rows are built from it during static
// initialisation.
const std::string k90 = std::string(90, 'x');

// The two long destinations show where each release cuts. 2.7 cuts the whole line, so 80 less the
// 12 characters of "KAMBU TO SP " leaves 68 X; 1.7a cuts the destination itself, so "SP " and 77 X
// make up its 80.
const RequestCase kCases[] = {
    {"destination line only",
     {"SP KAMBU < Q1XYZ", "foo.zip", "kambu to sp all @ ww"},
     {"Q1XYZ", "FOO.ZIP", "SP ALL @ WW", "SP ALL @ WW", "", "", false, false, false}},
    {"every optional line",
     {"SP KAMBU @ WW < Q1XYZ", "Foo.Zip", "KAMBU TO SP ALL @ WW", "PART 2-4", "INF7 A Test File",
      "INFO TO SB INFO @ EU", "Some text"},
     {"Q1XYZ", "FOO.ZIP", "SP ALL @ WW", "SB INFO @ EU", "2-4", "A TEST FILE", true, true, false}},
    {"sender is at most 10 characters after \"< \"",
     {"SP KAMBU < Q1XYZABCDEFGH", "A.B", "KAMBU TO SP X"},
     {"Q1XYZABCDE", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"further text after the call stays in the sender",
     {"SP KAMBU < Q1XYZ $BID", "A.B", "KAMBU TO SP X"},
     {"Q1XYZ $BID", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"header without \"<\": sender from position 2",
     {"SP KAMBU", "A.B", "KAMBU TO SP X"},
     {"P KAMBU", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"\"<\" beyond position 80 is not seen",
     {k90 + " < Q1XYZ", "A.B", "KAMBU TO SP X"},
     {"xxxxxxxxxx", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"empty lines before the destination line are skipped",
     {"SP KAMBU < Q1XYZ", "A.B", "", "", "KAMBU TO SP X @ Y"},
     {"Q1XYZ", "A.B", "SP X @ Y", "SP X @ Y", "", "", false, false, false}},
    {"a first body line without \"TO S\" is not looked at further",
     {"SP KAMBU < Q1XYZ", "A.B", "PART 3 INF7 X INFO", "PART 5"},
     {"Q1XYZ", "A.B", "", "", "5", "", false, false, false}},
    {"destination needs \"TO S\"",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO CALL @ BBS"},
     {"Q1XYZ", "A.B", "", "", "", "", false, false, false}},
    {"AUTO7P in the destination",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP AUTO7P @ WW"},
     {"Q1XYZ", "A.B", "SP AUTO7P @ WW", "SP AUTO7P @ WW", "", "", false, false, true}},
    {"of two PART lines the second wins",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "PART 1", "PART 2-3"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "2-3", "", false, false, false}},
    {"a PART line after INF7 is ignored",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "PART 1", "INF7 D", "PART 2"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "1", "D", true, false, false}},
    {"a PART line after INFO is ignored",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "INFO", "PART 2"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, true, false}},
    {"of two INF7 lines the first is taken",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "INF7 first", "INF7 second"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "FIRST", true, false, false}},
    {"an INF7 line inside the INFO text counts when none came before",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "INFO", "text", "inf7 late"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "LATE", true, true, false}},
    {"an INFO text line with INFO and TO S replaces infoDestination",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "INFO TO SB A", "more info to sb b"},
     {"Q1XYZ", "A.B", "SP X", "SB B", "", "", false, true, false}},
    {"INFO inside a longer word counts",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "Information follows"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, true, false}},
    {"keywords anywhere in the line, any case",
     {"SP KAMBU < Q1XYZ", "a.b", "please kambu To sp x", "the Part 7", "an Inf7 thing"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "7", "THING", true, false, false}},
    {"keyword texts are cut at the end of the 80-character line",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP " + k90},
     {"Q1XYZ", "A.B", "SP " + std::string(68, 'X'), "SP " + std::string(68, 'X'), "", "", false, false, false}},
    {"PART at the very end of a line gives an empty range",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "PART "},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"an end-of-file mark ends the request",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X\x1A", "PART 3", "INFO"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"an end-of-file mark after the last line",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", "INFO", "\x1A"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, true, false}},
    {"an end-of-file mark beyond position 80 ends the request too",
     {"SP KAMBU < Q1XYZ", "A.B", "KAMBU TO SP X", k90 + "\x1A", "INF7 late"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, false, false}},
    {"a file that ends after the header", {"SP KAMBU < Q1XYZ"}, {"Q1XYZ", "", "", "", "", "", false, false, false}},
    // Release 1.7a reads two body lines only: the destination after "TO ", then its PART.
    {"1.7a takes the destination after TO without S",
     {"SP KAMBU < Q1XYZ", "a.b", "KAMBU TO CALL @ BBS"},
     {"Q1XYZ", "A.B", "CALL @ BBS", "CALL @ BBS", "", "", false, false, false},
     &kRelease17a},
    {"1.7a takes PART from the second body line",
     {"SP KAMBU < Q1XYZ", "a.b", "", "kambu to sp auto7p @ ww", "", "part 2-4"},
     {"Q1XYZ", "A.B", "SP AUTO7P @ WW", "SP AUTO7P @ WW", "2-4", "", false, false, true},
     &kRelease17a},
    {"1.7a ignores INF7 and INFO and a later PART",
     {"SP KAMBU < Q1XYZ", "a.b", "KAMBU TO SP X", "INF7 described", "PART 3", "INFO TO SB Y", "text"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "", "", false, false, false},
     &kRelease17a},
    {"1.7a ignores INFO after PART",
     {"SP KAMBU < Q1XYZ", "a.b", "KAMBU TO SP X", "PART 1", "INFO TO SB Y"},
     {"Q1XYZ", "A.B", "SP X", "SP X", "1", "", false, false, false},
     &kRelease17a},
    {"1.7a sees a \"<\" beyond position 80 and keeps 80 characters of the destination",
     {k90 + " < Q1XYZ", k90 + ".B", "KAMBU TO SP " + k90},
     {"Q1XYZ", std::string(90, 'X') + ".B", "SP " + std::string(77, 'X'), "SP " + std::string(77, 'X'), "", "", false,
      false, false},
     &kRelease17a},
    {"1.7a cuts its lines at 255 characters",
     {"SP KAMBU < Q1XYZ", std::string(300, 'a'), "KAMBU TO SP X"},
     {"Q1XYZ", std::string(255, 'A'), "SP X", "SP X", "", "", false, false, false},
     &kRelease17a},
};

// GoogleTest builds a new fixture object for each case, so every row has its own T: station and no
// request is left over from another row.
class ParseRequestTest : public ::testing::TestWithParam<RequestCase> {
 protected:
  void SetUp() override {
    // Set before InitDrives is called, so that "T:\REQ.TXT" leads to the folder in which
    // drive.Write puts the request.
    env.Set("DOS_DRIVE_T", drive.Root());
    // A fatal failure in SetUp keeps the test body from running, so no request is parsed without
    // its drive.
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/kambu"), 0);
  }
  e2e::Station drive{'T'};
  e2e::ScopedEnv env;
};

TEST_P(ParseRequestTest, FillsTheRequestFields) {
  const RequestCase& c = GetParam();
  drive.Write("REQ.TXT", e2e::CrLf(c.lines));
  RunState run;
  // The release has to be in the run before ParseRequest, since the same lines give different
  // fields: "INF7 described" after the destination line would fill inf7Text under 2.7 and is
  // passed over under 1.7a.
  run.release = c.release;
  ParseRequest(run, "T:\\REQ.TXT");
  const Expected& e = c.expected;
  // These checks do not stop at the first mismatch, so one run shows all the fields a change has
  // moved.
  EXPECT_EQ(run.sender, e.sender);
  EXPECT_EQ(run.title, e.title);
  EXPECT_EQ(run.destination, e.destination);
  EXPECT_EQ(run.infoDestination, e.infoDestination);
  EXPECT_EQ(run.partRange, e.partRange);
  EXPECT_EQ(run.inf7Text, e.inf7Text);
  EXPECT_EQ(run.inf7Given, e.inf7Given);
  EXPECT_EQ(run.infoGiven, e.infoGiven);
  EXPECT_EQ(run.toAuto7p, e.toAuto7p);
}

INSTANTIATE_TEST_SUITE_P(Requests, ParseRequestTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RequestCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a case name,
                           // so spaces and punctuation are dropped: "destination line only"
                           // becomes "destinationlineonly". Two descriptions that differ in
                           // nothing but punctuation would give the same name, which GoogleTest
                           // refuses.
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                               name += *c;
                           }
                           return name;
                         });

// The sender must equal the configured call exactly: a trailing space, lower case or further
// letters are enough to refuse it. An empty call matches nobody, not even an empty sender, so a
// configuration without a call gives no one the SysOp's rights.
TEST(SenderIsSysOpTest, ComparesTheWholeCallAndRefusesAnEmptyOne) {
  struct {
    const char* sender;
    const char* call;
    bool accepted;
  } cases[] = {
      {"Q1XYZ", "Q1XYZ", true}, {"Q1XYZ ", "Q1XYZ", false}, {"q1xyz", "Q1XYZ", false}, {"Q1XYZAB", "Q1XYZ", false},
      {"", "", false},          {"Q1XYZ", "", false},
  };
  for (const auto& c : cases) {
    RunState run;
    run.sender = c.sender;
    ManagerConfig config;
    config.call = c.call;
    // The quotes in the message make a trailing space visible, as in 'Q1XYZ '.
    EXPECT_EQ(SenderIsSysOp(run, config), c.accepted) << "sender '" << c.sender << "' call '" << c.call << "'";
  }
}

}  // namespace

}  // namespace manager
