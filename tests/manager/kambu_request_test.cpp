// Requests that are answered without sending: the refusal, the name error, the syntax error,
// and how messages are added to the host import file.
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/manager/kambu_fixture.h"
#include "tests/support/end_mark_cases.h"

namespace kambu_test {
namespace {

// The expected refusal as a whole. Its origin is the fixed word KAMBU, not the station's call, and
// the sender goes in just as the manager is expected to have cut it.
std::string Refusal(const std::string& banner, const std::string& sender) {
  return e2e::CrLf({"#", "SP " + sender + " < KAMBU", "KAMBU error...", banner, "",
                    "This server can only be used by the SysOp !", "/EX"});
}

struct RefusalCase {
  const char* what;
  std::string header;
  std::string call;
  std::string sender;  // as addressed in the refusal
};

// GoogleTest finds this overload by the type's namespace and prints the case's words in a failure;
// without it the parameter would be shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// The cases of shared behaviour run with both releases: the parameter is the release and the
// case.
template <typename Case>
using WithRelease = ::testing::WithParamInterface<std::tuple<const Release*, Case>>;

// "Kambu17a_AnotherStation": the release and the case's words.
struct NameByReleaseAndWhat {
  // The underscore parts the release from the case, so the same words can be used under both
  // releases without two tests getting one name.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<const Release*, Case>>& info) const {
    return std::get<0>(info.param)->testName + "_" + CaseName(std::get<1>(info.param).what);
  }
};

// The parameters are addresses, so setting up this constant reads nothing from the releases
// themselves.
const auto kReleases = ::testing::Values(&kKambu27, &kKambu17a);

// GetParam can be used in the constructor because GoogleTest sets the parameter before it creates
// the fixture. The drive needs the release that early.
class RefusalTest : public KambuTest, public WithRelease<RefusalCase> {
 protected:
  RefusalTest() : KambuTest(*std::get<0>(GetParam())) {}
};

TEST_P(RefusalTest, AppendsExactlyOneRefusalToTheSender) {
  const RefusalCase& c = std::get<1>(GetParam());
  // The call has to be changed before WriteConfig, which writes the settings as they are at that
  // moment.
  settings.call = c.call;
  WriteConfig();
  // The file asked for exists and the destination is valid, so the sender is the only reason left
  // to turn the request down.
  WriteWorkFile("FOO.ZIP", "data");
  WriteRequest("REQ.TXT", {c.header, "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  // The whole import file is compared: a second message, or a name error beside the refusal, would
  // fail here.
  EXPECT_EQ(ImportFile(), Refusal(Banner(), c.sender));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// The sender is the text after "< ", cut to ten characters, and it must equal the call exactly.
// "Q1XYZ $12345" is cut to "Q1XYZ $123", which differs from "Q1XYZ" and is refused although it
// begins with the SysOp's call. The last case has an empty sender and an empty call: they are
// equal, and still the request is refused.
INSTANTIATE_TEST_SUITE_P(
    Senders, RefusalTest,
    ::testing::Combine(
        kReleases,
        ::testing::Values(RefusalCase{"another station", "SP KAMBU < Q9ABC", "Q1XYZ", "Q9ABC"},
                          RefusalCase{"ten characters are taken", "SP KAMBU < Q9ABCDEFGHIJK", "Q1XYZ", "Q9ABCDEFGH"},
                          RefusalCase{"text after the call", "SP KAMBU < Q1XYZ $12345", "Q1XYZ", "Q1XYZ $123"},
                          RefusalCase{"the call in lower case", "SP KAMBU < q1xyz", "Q1XYZ", "q1xyz"},
                          RefusalCase{"an empty call accepts nobody", "SP KAMBU < ", "", ""})),
    NameByReleaseAndWhat());

struct CommandLineCase {
  const char* what;
  std::string requestFile;
  std::vector<std::string> args;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.what; }

class RequestPathTest : public KambuTest, public ::testing::WithParamInterface<CommandLineCase> {};

// A refusal addressed to Q9ABC can only come from the request file written here, so it serves as
// proof that the manager opened this path. The request file must still be there after the run.
TEST_P(RequestPathTest, TheFirstWordIsTheRequestFile) {
  const CommandLineCase& c = GetParam();
  WriteConfig();
  WriteRequest(c.requestFile, {"SP KAMBU < Q9ABC", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu(c.args);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ImportFile(), Refusal(Banner(), "Q9ABC"));
  EXPECT_TRUE(drive.Has(c.requestFile));
}

// The files are written in upper case and named in lower case on the command line. In the second
// case the word before the dot is a mode word, but with ".txt" behind it the argument has to be
// read as a path.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RequestPathTest,
    ::testing::Values(CommandLineCase{"further words are ignored", "REQ.TXT", {"req.txt", "more", "words"}},
                      CommandLineCase{
                          "a mode word with an extension is a request path", "EXTRACT.TXT", {"extract.txt", "more"}}),
    NameByWhat());

class EndOfFileMarkTest : public KambuTest, public WithRelease<e2e::EndMarkCase> {
 protected:
  EndOfFileMarkTest() : KambuTest(*std::get<0>(GetParam())) {}
};

// Each case gives the import file before the run and the part of it that must survive; the new
// message has to follow that part directly. Where a case says the file does not exist, none is
// written, and the run has to create it.
TEST_P(EndOfFileMarkTest, NewMessagesStartAtAnEndMarkOfTheLast128Bytes) {
  const e2e::EndMarkCase& c = std::get<1>(GetParam());
  WriteConfig();
  if (c.exists) drive.Write("BRAVLIN.IN", c.before);
  WriteRequest("REQ.TXT", {"SP KAMBU < Q9ABC", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ImportFile(), c.kept + Refusal(Banner(), "Q9ABC"));
}

const std::string kOld = e2e::CrLf({"#", "SP ALL < Q1XYZ", "Old", "/EX"});

INSTANTIATE_TEST_SUITE_P(Marks, EndOfFileMarkTest,
                         ::testing::Combine(kReleases, ::testing::ValuesIn(e2e::EndMarkCases())),
                         NameByReleaseAndWhat());

TEST_F(KambuTest, AReadOnlyImportFileEndsWithError5AndStaysAsItWas) {
  WriteConfig();
  // The file ends in a Ctrl-Z, where a new message would start. The last check includes that mark,
  // so even cutting it off before the failed write would be noticed.
  drive.Write("BRAVLIN.IN", kOld + "\x1A");
  drive.MakeReadOnly("BRAVLIN.IN");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q9ABC", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\BRAVLIN.IN\r\n");
  EXPECT_EQ(ImportFile(), kOld + "\x1A");
}

// The sender would be copied into the header of the refusal, where a NUL or CR could cut the line.
// The manager therefore writes a console line instead and does not even create the import file.
// The run still counts as a success, with exit code 0.
TEST_F(KambuTest, ARequestFromASenderWithAControlCharacterGetsNoRefusal) {
  WriteConfig();
  // The first text is built with its length, 5, because a string made from a plain literal would
  // end at the NUL and leave just "Q9".
  for (const std::string& sender : {std::string("Q9\0AB", 5), std::string("Q9\rAB")}) {
    WriteRequest("REQ.TXT", {"SP KAMBU < " + sender, "FOO.ZIP", "KAMBU TO SP ALL"});
    e2e::RunResult r = Kambu({"REQ.TXT"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "***** Sender text would end or cut the message, no refusal sent !\r\n");
    EXPECT_FALSE(drive.Has("BRAVLIN.IN"));
  }
}

TEST_F(KambuTest, AFileSizeLimitIsADiskFullThatLeavesTheImportFileAsItWas) {
  WriteConfig();
  // An earlier message, and the refusal would end past the limit.
  std::string earlier = Refusal(Banner(), "Q9OLD") + std::string(1000 - Refusal(Banner(), "Q9OLD").size(), 'x');
  drive.Write("BRAVLIN.IN", earlier);
  WriteRequest("REQ.TXT", {"SP KAMBU < Q9ABC", "FOO.ZIP", "KAMBU TO SP ALL"});
  e2e::RunResult r = KambuUnderFileSizeLimit(1024, {"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 39);
  EXPECT_EQ(r.err, "Runtime error 39: disk full: C:\\BRAVLIN.IN\r\n");
  EXPECT_EQ(ImportFile(), earlier);
}

// Fills the work directory with files whose listing lines are known. Derived fixtures pass their
// release on; the plain tests use the default one.
class NameErrorTest : public KambuTest {
 protected:
  explicit NameErrorTest(const Release& release = kKambu27) : KambuTest(release) {}
  // The times and sizes are chosen for the listing's columns: one-digit and two-digit days and
  // hours, an empty file and one of seven digits. The read-only file must be listed, while the
  // hidden file and the subdirectory must not. A file added here also needs a line in
  // ExpectNameError.
  void SetUp() override {
    WriteConfig();
    WriteWorkFile("FOO.TXT", std::string(812, 'a'));
    drive.SetMTime("SEND/FOO.TXT", "1995-03-05T09:07:00");
    WriteWorkFile("BIG.DAT", std::string(1234567, 'b'));
    drive.SetMTime("SEND/BIG.DAT", "2026-12-31T23:59:58");
    WriteWorkFile("RO.ZIP", "");
    drive.SetMTime("SEND/RO.ZIP", "2001-10-01T00:00:00");
    drive.MakeReadOnly("SEND/RO.ZIP");
    WriteWorkFile(".HIDDEN", "not listed");
    drive.MakeDirs({"SEND/SUBDIR"});
  }

  // Lines 0 to 9 of the name error message, then the listing, then "/EX"; the listing is in
  // the order of the directory search, which the test does not fix, so it is compared sorted.
  // extraListed: listing lines of files that a case adds to the work directory.
  void ExpectNameError(const std::string& name, const std::vector<std::string>& extraListed = {}) {
    std::vector<std::string> lines = TextLines(ImportFile());
    // A release that has no fixed origin for its error messages sends them from the station's own
    // call.
    const std::string& from = drive.release().errorsFrom.empty() ? settings.call : drive.release().errorsFrom;
    std::vector<std::string> head{"#",
                                  "SP " + settings.call + " < " + from,
                                  "KAMBU error !",
                                  Banner(),
                                  "",
                                  "Error in the name...",
                                  "",
                                  "File " + name + " not exist !",
                                  "",
                                  ""};
    // Ten head lines, three listing lines and "/EX" make 14, plus one for each file a case added.
    // The count is checked first because the ranges below would reach outside a shorter message.
    ASSERT_EQ(lines.size(), head.size() + 4 + extraListed.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    std::vector<std::string> listing(lines.begin() + 10, lines.end() - 1);
    std::sort(listing.begin(), listing.end());
    // Name to 12 characters, size in 10, two blanks, day, month, year, three blanks, time.
    std::vector<std::string> expected{
        "BIG.DAT" + std::string(5, ' ') + "   1234567" + "  " + "31-12-2026" + "   " + "23:59",
        "FOO.TXT" + std::string(5, ' ') + "       812" + "  " + " 5-03-1995" + "   " + " 9:07",
        "RO.ZIP" + std::string(6, ' ') + "         0" + "  " + " 1-10-2001" + "   " + " 0:00"};
    expected.insert(expected.end(), extraListed.begin(), extraListed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing, expected);
    EXPECT_EQ(lines.back(), "/EX");
    // The lines were compared without their line ends. Joining them again and comparing with the
    // whole file also checks that each one ends in CR LF.
    EXPECT_EQ(ImportFile(), e2e::CrLf(lines));
  }
};

// The title is answered in upper case, "foo.zip" as "FOO.ZIP". The rest of the request is valid,
// so the missing file alone causes the answer.
TEST_F(NameErrorTest, AMissingFileIsAnsweredWithTheWorkDirectoryListing) {
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "foo.zip", "KAMBU TO SP ALL @ WW", "INFO", "text"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  ExpectNameError("FOO.ZIP");
}

// The request stops after its title, which for an existing file gives the syntax error. Getting
// the name error here fixes the order of the two tests. A title without an extension is shown with
// a dot at its end, "nosuch" as "NOSUCH.".
TEST_F(NameErrorTest, AMissingFileIsTestedBeforeTheDestination) {
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "nosuch"});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  ExpectNameError("NOSUCH.");
}

// The rule of the closing dot leaves just "." for an empty title.
TEST_F(NameErrorTest, AnEmptyTitleNamesTheWorkDirectoryItself) {
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "", "KAMBU TO SP ALL"});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  ExpectNameError(".");
}

// SUBDIR is made in SetUp, so the name is found on the disk and must be turned down for being a
// directory.
TEST_F(NameErrorTest, ADirectoryNamedAsTitleIsNoFile) {
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "subdir", "KAMBU TO SP ALL"});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  ExpectNameError("SUBDIR.");
}

class OutsideTitleTest : public NameErrorTest, public WithRelease<const char*> {
 protected:
  OutsideTitleTest() : NameErrorTest(*std::get<0>(GetParam())) {}
};

TEST_P(OutsideTitleTest, ATitleOutsideTheWorkDirectoryIsNotSent) {
  const char* title = std::get<1>(GetParam());
  // The file lies in the root, one level above the work directory, so the paths really lead to a
  // file. Without it the name error would come merely from the file being missing, and the test
  // would prove nothing.
  drive.Write("SECRET.TXT", "secret");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", title, "KAMBU TO SP ALL"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  ExpectNameError(title);
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// "FOO.TXT -K" is another kind of title: FOO.TXT exists, but the text behind the blank would reach
// the encoder as a further argument.
INSTANTIATE_TEST_SUITE_P(Titles, OutsideTitleTest,
                         ::testing::Combine(kReleases,
                                            ::testing::Values("..\\SECRET.TXT", "SUBDIR\\..\\..\\SECRET.TXT",
                                                              "../SECRET.TXT", "C:\\SECRET.TXT", "FOO.TXT -K")),
                         [](const ::testing::TestParamInfo<std::tuple<const Release*, const char*>>& info) {
                           // The titles hold characters that a test name may not have, so the
                           // index stands in for them. It counts on through both releases: the
                           // five titles are 0 to 4 for the first and 5 to 9 for the second.
                           return std::get<0>(info.param)->testName + "_Title" + std::to_string(info.index);
                         });

struct UnsentNameCase {
  const char* what;
  std::string title;
  std::string listed;  // the listing line of the work file; "" for a hidden one
};

void PrintTo(const UnsentNameCase& c, std::ostream* os) { *os << c.what; }

class UnsentNameTest : public NameErrorTest, public WithRelease<UnsentNameCase> {
 protected:
  UnsentNameTest() : NameErrorTest(*std::get<0>(GetParam())) {}
};

// The encoder names the part files after the file's name cut to 8.3, with some characters made
// "_": a file whose base name does not come through would leave its parts in the temporary
// directory, unsent, to go out with a later file of that base name.
TEST_P(UnsentNameTest, AWorkFileWhosePartsTheEncoderNamesOtherwiseIsNotSent) {
  const UnsentNameCase& c = std::get<1>(GetParam());
  WriteWorkFile(c.title, std::string(700, 'z'));
  drive.SetMTime("SEND/" + c.title, "2020-06-07T08:09:10");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", c.title, "KAMBU TO SP ALL", "INF7 described"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  ExpectNameError(c.title, c.listed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.listed});
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// The date and time columns for 2020-06-07T08:09:10: day and hour are filled up with a blank,
// month and minutes with a zero, and the seconds are dropped.
const std::string kStamp = "  " + std::string(" 7-06-2020") + "   " + " 8:09";

// Blanks fill the name to 12 characters and the size to 10. "LONGFI~1.ZIP" has 12 already, so 7
// blanks and "700" make up the size column; "AB~1.C" has 6 and needs 6 blanks before that column
// begins.
INSTANTIATE_TEST_SUITE_P(
    Titles, UnsentNameTest,
    ::testing::Combine(kReleases, ::testing::Values(
                                      // The work directory's listing shows a name that is no 8.3 name under its alias.
                                      UnsentNameCase{"a base name longer than eight", "LONGFILENAME.ZIP",
                                                     "LONGFI~1.ZIP" + std::string(7, ' ') + "700" + kStamp},
                                      UnsentNameCase{"a second dot", "A.B.C",
                                                     "AB~1.C" + std::string(6, ' ') + "       700" + kStamp},
                                      UnsentNameCase{"a character the encoder replaces", "A&B.ZIP",
                                                     "A&B.ZIP" + std::string(5, ' ') + "       700" + kStamp},
                                      UnsentNameCase{"a code-page letter", "CAF\x82.TXT",
                                                     "CAF\x82.TXT" + std::string(4, ' ') + "       700" + kStamp},
                                      UnsentNameCase{"no base name", ".ZIP", ""},
                                      UnsentNameCase{"a name the receiver would take for a switch", "-FOO.ZIP",
                                                     "-FOO.ZIP" + std::string(4, ' ') + "       700" + kStamp})),
    NameByReleaseAndWhat());

// The expected answer to a request whose form is wrong. Unlike the refusal it comes from the
// station's own call, and it repeats the whole request grammar, so a change of the grammar text
// has to be made here too.
std::string SyntaxError(const std::string& banner, const Settings& s, const std::string& sender) {
  return e2e::CrLf({"#", "SP " + sender + " < " + s.call, "KAMBU error...", banner, "Syntax error...", "", "SP KAMBU",
                    "FILE_NAME", "KAMBU TO S(P/B) DEST @ ROUTE<CR>", "PART [a/a-b]<CR>",
                    "INF7 Line to describe the program you sent<CR>", "INFO [TO S(P/B) DEST @ ROUTE]<CR>",
                    "  Here the text of the INFO message...", "",
                    "Note: The PART ,INF7 and INFO parameters are optional", "/EX"});
}

// The title comes last and has a default, so that most cases need to give only their words and the
// body lines.
struct SyntaxCase {
  const char* what;
  std::vector<std::string> body;
  std::string title = "foo.zip";
};

void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.what; }

class SyntaxErrorTest : public KambuTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(SyntaxErrorTest, ShowsTheRequestGrammarAndEncodesNothing) {
  WriteConfig();
  // The default title names this file, so the name test passes and the fault in the body is what
  // gets answered.
  WriteWorkFile("FOO.ZIP", "data");
  std::vector<std::string> lines{"SP KAMBU < Q1XYZ", GetParam().title};
  lines.insert(lines.end(), GetParam().body.begin(), GetParam().body.end());
  WriteRequest("REQ.TXT", lines);
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ImportFile(), SyntaxError(Banner(), settings, "Q1XYZ"));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// The PART text goes on to the encoder as an argument, so only "a" or "a-b" in digits may pass:
// "2-4 -K" would add a switch. Texts with a NUL are built with their length, 8 for "foo.zip" and
// its NUL, since the literal alone would end before it. That title gets the syntax error, not the
// name error. An INFO line "/EX" would end the message early and let the lines after it pass as a
// new one, here a bulletin to ALL.
INSTANTIATE_TEST_SUITE_P(
    Requests, SyntaxErrorTest,
    ::testing::Values(SyntaxCase{"no body", {}},
                      SyntaxCase{"no TO S on the first body line", {"KAMBU TO CALL @ BBS", "PART 2"}},
                      SyntaxCase{"only an INFO line names a destination", {"PART 2", "INFO TO SB ALL @ EU", "text"}},
                      SyntaxCase{"a PART range with further words", {"KAMBU TO SP ALL", "PART 2-4 -K"}},
                      SyntaxCase{"a PART range that is no number", {"KAMBU TO SP ALL", "PART TWO"}},
                      SyntaxCase{"a blank inside the PART range", {"KAMBU TO SP ALL", "PART 2 -4"}},
                      SyntaxCase{"a PART range the encoder does not take", {"KAMBU TO SP ALL", "PART 2--4"}},
                      SyntaxCase{"a PART range of blanks only", {"KAMBU TO SP ALL", "PART   "}},
                      // Lines the messages would copy and that would end or cut them there.
                      SyntaxCase{"a NUL in the title", {"KAMBU TO SP ALL"}, std::string("foo.zip\0", 8)},
                      SyntaxCase{"a CR inside the destination", {"KAMBU TO SP ALL\r@ WW"}},
                      SyntaxCase{"a NUL in the INFO text", {"KAMBU TO SP ALL", "INFO", std::string("te\0xt", 5)}},
                      SyntaxCase{"an INFO text line that ends the message",
                                 {"KAMBU TO SP ALL", "INFO", "text", "/EX", "#", "SB ALL @ WW < Q1XYZ", "forged"}},
                      SyntaxCase{"an INFO text line that ends it in lower case", {"KAMBU TO SP ALL", "INFO", "/ex"}}),
    NameByWhat());

struct LongTailCase {
  const char* what;
  size_t titleLength;  // of a title naming FOO.ZIP in a subdirectory of the work directory
  std::string partLine;
  bool sent;
};

void PrintTo(const LongTailCase& c, std::ostream* os) { *os << c.what; }

class LongTailTest : public KambuTest, public ::testing::WithParamInterface<LongTailCase> {};

// The encoder's arguments have room for 80 characters: cut, they would send other parts, at
// another size, or nothing.
TEST_P(LongTailTest, ArgumentsThatWouldBeCutGetTheSyntaxError) {
  const LongTailCase& c = GetParam();
  WriteConfig();
  // "\FOO.ZIP" takes 8 characters, and the directory's name of D's fills the rest: a title of 57
  // characters has 49 of them.
  std::string title = std::string(c.titleLength - 8, 'D') + "\\FOO.ZIP";
  WriteWorkFile(std::string(c.titleLength - 8, 'D') + "/FOO.ZIP", std::string(1500, 'f'));
  std::vector<std::string> lines{"SP KAMBU < Q1XYZ", title, "KAMBU TO SP ALL @ WW"};
  if (!c.partLine.empty()) lines.push_back(c.partLine);
  WriteRequest("REQ.TXT", lines);
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  if (c.sent) {
    // The first console line must have exactly 80 characters. This shows that the case really sits
    // at the limit, so that one character more in the title is one too many.
    EXPECT_EQ(TextLines(r.out).at(0).size(), 80u) << r.out;
    std::vector<std::string> messages = ImportMessages();
    // Parts 2, 3 and 4 give a message each, and the report to the SysOp comes last. A range cut to
    // "2-" or "2" would give another count or another "Part" line.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages.back().find("\r\nPart : 2 to 4"), std::string::npos) << messages.back();
    EXPECT_NE(messages.back().find("\r\nNumber of 7+ messages : 3\r\n"), std::string::npos) << messages.back();
  } else {
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ImportFile(), SyntaxError(Banner(), settings, "Q1XYZ"));
  }
  // This holds for both outcomes: parts that were sent are removed from the temporary directory,
  // and a request that is turned down leaves none there.
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// With "PART 2-4" a title of 57 characters just fits. Each character more pushes one off the end
// of the range: 58 would leave "2-", 59 would leave "2", and 60 nothing of it. Trailing blanks
// must be dropped before the length is measured, or the case with three of them would be turned
// down at 57. In the last case there is no range, and the title is long enough to cut the part
// size itself.
INSTANTIATE_TEST_SUITE_P(Tails, LongTailTest,
                         ::testing::Values(LongTailCase{"eighty characters with the range", 57, "PART 2-4", true},
                                           LongTailCase{"the range would lose its end", 58, "PART 2-4", false},
                                           LongTailCase{"the range would lose its dash", 59, "PART 2-4", false},
                                           LongTailCase{"the range would be lost", 60, "PART 2-4", false},
                                           LongTailCase{"blanks after the range are no part of it", 57, "PART 2-4   ",
                                                        true},
                                           LongTailCase{"the part size would be cut", 65, "", false}),
                         NameByWhat());

}  // namespace
}  // namespace kambu_test
