// Sending a file: the encoder's run, the INFO message, the part messages and the report.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/manager/kambu_fixture.h"

namespace kambu_test {
namespace {

// The bytes follow (7 * i + 3) % 256: 3, 10, 17 and so on up to 255 at i = 36, then 6 at i = 37.
// As 7 is odd, 256 bytes in a row hold each byte value once, so a 700-byte file gives the encoder
// control characters and high bytes too. The content depends on the size alone, so two calls with
// one size give equal files.
std::string FileBytes(size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((7 * i + 3) % 256);
  return bytes;
}

// A text without lines gives "", which keeps front() from being called on an empty vector. A run
// that prints nothing then shows up as a plain mismatch with the expected line.
std::string FirstLine(const std::string& text) { return TextLines(text).empty() ? "" : TextLines(text).front(); }

// The name under which the encoder leaves a part, and the title its message must have. The two are
// kept apart because the title depends on the destination and on the part's number within the set.
struct Part {
  std::string file;
  std::string title;
};

class SendTest : public KambuTest {
 protected:
  // The release picks the program under test. Send17aTest passes the other one, so the helpers
  // below serve both releases.
  explicit SendTest(const Release& release = kKambu27) : KambuTest(release) {}
  // The configuration is written from the settings as they stand here. A test that changes
  // settings afterwards has to call WriteConfig again, or KAMBU still runs with the earlier
  // values.
  void SetUp() override { WriteConfig(); }

  // The part messages that the encoder's parts of tail give, sorted as the test compares them.
  std::vector<std::string> PartMessages(const std::string& tail, const std::string& destination,
                                        const std::vector<Part>& parts) const {
    // The expected texts come from a run of the encoder itself with the same tail, not from stored
    // files. The tail names the file in the work directory, so the callers write that file first.
    std::map<std::string, std::string> files = Encode(tail);
    std::vector<std::string> messages;
    // EXPECT is used in these helpers, as the ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_EQ(files.size(), parts.size()) << tail;
    for (const Part& part : parts) {
      EXPECT_EQ(files.count(part.file), 1u) << part.file;
      // The local map may be changed, so a name that the encoder did not leave yields an empty
      // text here. The count check above has reported it by then, and the comparison in the test
      // fails as well.
      messages.push_back(PartMessage(destination, part.title, files[part.file]));
    }
    // SortedMessages sorts in the same way, so the two vectors can be compared whole. A missing,
    // doubled or altered message still makes them differ; only the order is left out.
    std::sort(messages.begin(), messages.end());
    return messages;
  }

  // The encoded info file, as the encoder leaves it for the three lines of the info file.
  std::string EncodedInfo(const std::string& infoName, const std::vector<std::string>& infoLines) const {
    // The last three characters are replaced: "_OO.INF" gives "_OO.7PL" and "_.INF" gives "_.7PL".
    // The name passed must therefore end in a three-letter extension.
    std::string encodedName = infoName.substr(0, infoName.size() - 3) + "7PL";
    // The tail is the bare name without "-sb", and the file's content is handed to Encode along
    // with it, so this run does not depend on what a test put in the work directory.
    std::map<std::string, std::string> files = Encode(infoName, {{infoName, e2e::CrLf(infoLines)}});
    EXPECT_EQ(files.count(encodedName), 1u) << encodedName;
    return files[encodedName];
  }

  // The messages from..to of the import file, sorted (the directory search fixes their order).
  std::vector<std::string> SortedMessages(size_t from, size_t to) const {
    // The import file is read anew at each call, so the helper has to be called after the run of
    // KAMBU whose messages it compares.
    std::vector<std::string> messages = ImportMessages();
    // The end is exclusive: from 1 to 4 gives the messages 1, 2 and 3, which lie between the INFO
    // message and the report. Both ends are cut to the number of messages, so a short import file
    // gives a shorter range and a failed comparison instead of iterators past the end.
    std::vector<std::string> range(messages.begin() + static_cast<long>(std::min(from, messages.size())),
                                   messages.begin() + static_cast<long>(std::min(to, messages.size())));
    std::sort(range.begin(), range.end());
    return range;
  }

  // The report of FOO.ZIP for SP ALL @ WW when nothing is sent, with the line that says why.
  std::string NotSentReport(const std::string& failure, const std::string& partLine = "") const {
    // The report goes back to Q1XYZ, so it fits only requests that this station sent. The part
    // line keeps its place when there is none: an empty partLine leaves an empty line before the
    // number of messages. Compared with the entire import file, this text also shows that no other
    // message was written.
    return e2e::CrLf({"#", "SP Q1XYZ < KAMBU", "Kambu Report.", Banner(), "",
                      "The file FOO.ZIP will not be sent to : SP ALL @ WW", failure, "", partLine,
                      "Number of 7+ messages : 0", "/EX"});
  }

  // The same when 7PLUS.EXE could not write its parts.
  std::string FullDiskReport(const std::string& partLine) const {
    // Exit code 39 is what the tests with a file-size limit expect from the real encoder, in
    // either release.
    return NotSentReport("7PLUS.EXE failed (exit code 39), no part is sent.", partLine);
  }

  // KAMBU with the stand-in 7PLUS.EXE of another make, its outcome set by its variables.
  e2e::RunResult KambuWithStandIn(const std::vector<std::string>& args,
                                  std::map<std::string, std::string> variables) const {
    variables["DOS_DRIVE_U"] = STANDIN_ENCODER_DIR;
    variables["DOS_PATH"] = "U:\\";
    return Kambu(args, "", variables);
  }

  // Builds the one message that goes ahead of the parts: the INFO text as the request gave it,
  // then the encoded info file if there is one. An empty encoded stands for a request without an
  // INF7 line.
  std::string InfoMessage(const std::string& destination, const std::string& title,
                          const std::vector<std::string>& text, const std::string& encoded) const {
    // The sender is the call from the settings, while the reports name KAMBU there. The empty line
    // after the banner is part of the head and stays even when there is no INFO text.
    std::vector<std::string> lines{"#", destination + " < " + settings.call, "(INFO) " + title, Banner(), ""};
    lines.insert(lines.end(), text.begin(), text.end());
    std::string message = e2e::CrLf(lines);
    // One empty line parts the text from the encoded file. The encoded lines are split and joined
    // again, so their line ends become CR LF whatever the encoder left; without an encoded file
    // neither the empty line nor anything else is added.
    if (!encoded.empty()) message += "\r\n" + e2e::CrLf(TextLines(encoded));
    return message + "/EX\r\n";
  }
};

// The set that 700 bytes at "-sb 500" give for the base name FOO. PartMessages checks the number
// and the names against a real run, so an encoder that divides the file otherwise fails there and
// not silently.
const std::vector<Part> kThreeParts{
    {"FOO.P01", "(7+) FOO.P01 [1/3]"}, {"FOO.P02", "(7+) FOO.P02 [2/3]"}, {"FOO.P03", "(7+) FOO.P03 [3/3]"}};

TEST_F(SendTest, ThreePartsWithInfoTextAndInf7Line) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // Ten characters more than the message may take from one line: the expected text below holds 80
  // of the 90.
  std::string longLine(90, 'L');
  // The request mixes its cases on purpose: the title, "Kambu to" and the INF7 text are taken
  // without regard to case or turned to capitals. The INFO text keeps its case, its empty line and
  // its leading blanks. The empty line before the destination line is passed over.
  WriteRequest("REQ.TXT", {"SP KAMBU @ WW < Q1XYZ", "foo.zip", "", "Kambu to SP ALL @ WW", "INF7 A small test file",
                           "INFO TO SB INFO @ EU", "Hello all,", "", "  the file is Here.", longLine, "last line"});
  // The name of the request file is given in lower case and still finds REQ.TXT.
  e2e::RunResult r = Kambu({"req.txt"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FirstLine(r.out), "C:\\SEND\\FOO.ZIP -sb 500");

  std::vector<std::string> messages = ImportMessages();
  // One INFO message, three parts and the report. The ASSERT stops the test here, as the lines
  // below index up to messages[4].
  ASSERT_EQ(messages.size(), 5u);
  // The info file takes the name of the file sent with its first character replaced by an
  // underscore: FOO.ZIP gives "_OO.INF". Its three lines are the title with a colon, an empty line
  // and the INF7 text in capitals.
  std::string encoded = EncodedInfo("_OO.INF", {"FOO.ZIP :", "", "A SMALL TEST FILE"});
  // The expected encoding comes from a second run of the encoder, so both sides go through
  // MaskStopStamps before they are compared.
  EXPECT_EQ(MaskStopStamps(messages[0]),
            MaskStopStamps(InfoMessage("SB INFO @ EU", "FOO.ZIP",
                                       {"Hello all,", "", "  the file is Here.", std::string(80, 'L'), "last line"},
                                       encoded)));
  // Only the place of the parts, after the INFO message and before the report, is held here; their
  // order among themselves is left to PartsAreQueuedInNameOrder.
  EXPECT_EQ(SortedMessages(1, 4), PartMessages("C:\\SEND\\FOO.ZIP -sb 500", "SP ALL @ WW", kThreeParts));
  EXPECT_EQ(messages[4], Report("FOO.ZIP", "SP ALL @ WW", "", 3));

  // The parts, the info file and its encoding must all be gone after a send, while the file that
  // was sent stays in the work directory.
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
  EXPECT_TRUE(drive.Has("SEND/FOO.ZIP"));
}

// The title serves as the name of the file in the work directory, as the second line of the
// request and as the title of the INFO message. An empty infoName says that no encoded file is
// expected, and infoLines is not used then.
struct InfoCase {
  const char* what;
  std::string title;
  std::vector<std::string> body;  // after the title line
  std::string infoDestination;
  std::vector<std::string> infoText;
  std::string infoName;                // "" without INF7
  std::vector<std::string> infoLines;  // the info file
};

// GoogleTest finds PrintTo by the type of the parameter. Without it, a failed case would be shown
// as the raw bytes of the struct instead of its description.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.what; }

class InfoMessageTest : public SendTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoMessageTest, ComesBeforeThePartsAndTheReport) {
  const InfoCase& c = GetParam();
  WriteWorkFile(c.title, FileBytes(700));
  // The sender's line and the title are the same in form for the cases; the body that follows
  // decides what the INFO message holds and where it goes.
  std::vector<std::string> request{"SP KAMBU < Q1XYZ", c.title};
  request.insert(request.end(), c.body.begin(), c.body.end());
  WriteRequest("REQ.TXT", request);
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 5u);
  // The encoder is run again only for a case with an INF7 line. Otherwise the empty string makes
  // InfoMessage end right after the text.
  std::string encoded = c.infoName.empty() ? "" : EncodedInfo(c.infoName, c.infoLines);
  EXPECT_EQ(MaskStopStamps(messages[0]), MaskStopStamps(InfoMessage(c.infoDestination, c.title, c.infoText, encoded)));
  EXPECT_EQ(messages[4], Report(c.title, "SP ALL @ WW", "", 3));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// An INFO line without a destination of its own uses that of the parts, and "INFO TO SB X" as the
// last line gives a message with no text at all. With INFO.TXT the title itself starts the text,
// so the destination line appears in the text and still says where the parts go. For A.B the
// replaced character is the whole base name, which leaves "_.INF".
INSTANTIATE_TEST_SUITE_P(
    Requests, InfoMessageTest,
    ::testing::Values(
        InfoCase{"INFO without INF7",
                 "FOO.ZIP",
                 {"KAMBU TO SP ALL @ WW", "INFO", "text", "", "more"},
                 "SP ALL @ WW",
                 {"text", "", "more"},
                 "",
                 {}},
        InfoCase{"INF7 without INFO",
                 "FOO.ZIP",
                 {"KAMBU TO SP ALL @ WW", "INF7 one line"},
                 "SP ALL @ WW",
                 {},
                 "_OO.INF",
                 {"FOO.ZIP :", "", "ONE LINE"}},
        InfoCase{"an end-of-file mark ends the INFO text",
                 "FOO.ZIP",
                 {"KAMBU TO SP ALL @ WW", "INFO", "text", "last\x1A", "not read"},
                 "SP ALL @ WW",
                 {"text", "last"},
                 "",
                 {}},
        InfoCase{
            "an INFO line as the last line", "FOO.ZIP", {"KAMBU TO SP ALL @ WW", "INFO TO SB X"}, "SB X", {}, "", {}},
        InfoCase{"a title containing INFO starts the text after the title",
                 "INFO.TXT",
                 {"KAMBU TO SP ALL @ WW", "INFO", "text"},
                 "SP ALL @ WW",
                 {"KAMBU TO SP ALL @ WW", "INFO", "text"},
                 "",
                 {}},
        InfoCase{"a one-character base name",
                 "A.B",
                 {"KAMBU TO SP ALL @ WW", "INF7 x"},
                 "SP ALL @ WW",
                 {},
                 "_.INF",
                 {"A.B :", "", "X"}}),
    NameByWhat());

// The info file of "_BAR.ZIP" is "_BAR.INF", whose encoding is named like the file's only part.
TEST_F(SendTest, TheOnlyPartOfANameStartingWithAnUnderscoreOutlivesTheInfoFile) {
  // 100 bytes fit in one part, which the encoder names _BAR.7PL and not _BAR.P01. Replacing the
  // first character of _BAR changes nothing, so the info file's encoding would have that same
  // name.
  WriteWorkFile("_BAR.ZIP", FileBytes(100));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "_bar.zip", "KAMBU TO SP ALL @ WW", "INF7 underscored"});
  // The expected part is made before KAMBU runs. Its title is "[1/1]", as a single part is still
  // numbered.
  std::vector<std::string> part =
      PartMessages("C:\\SEND\\_BAR.ZIP -sb 500", "SP ALL @ WW", {{"_BAR.7PL", "(7+) _BAR.7PL [1/1]"}});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(MaskStopStamps(messages[0]),
            MaskStopStamps(InfoMessage("SP ALL @ WW", "_BAR.ZIP", {},
                                       EncodedInfo("_BAR.INF", {"_BAR.ZIP :", "", "UNDERSCORED"}))));
  // If the encoded info file had taken the place of the part, this message would hold the info
  // text instead of the file's code.
  EXPECT_EQ(std::vector<std::string>{messages[1]}, part);
  EXPECT_EQ(messages[2], Report("_BAR.ZIP", "SP ALL @ WW", "", 1));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

TEST_F(SendTest, Auto7pDestinationGetsBarePartTitlesAndNoInfoMessage) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // The request asks for both kinds of INFO, so the missing message is due to the destination and
  // not to a request that named none.
  WriteRequest("REQ.TXT",
               {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP AUTO7P @ WW", "INF7 described", "INFO", "announced"});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  // Three parts and the report; an INFO message would make it five.
  ASSERT_EQ(messages.size(), 4u);
  // The titles are the bare file names, without "(7+)" and without the "[1/3]" that the other
  // destinations get.
  EXPECT_EQ(SortedMessages(0, 3),
            PartMessages("C:\\SEND\\FOO.ZIP -sb 500", "SP AUTO7P @ WW",
                         {{"FOO.P01", "FOO.P01"}, {"FOO.P02", "FOO.P02"}, {"FOO.P03", "FOO.P03"}}));
  EXPECT_EQ(messages[3], Report("FOO.ZIP", "SP AUTO7P @ WW", "", 3));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// One range is followed through three places: the request, the encoder's arguments and the report.
// The report writes " to " for the hyphen, so "2-4" becomes "Part : 2 to 4", and an open end
// leaves its side blank, as in "Part : 2 to ".
struct RangeCase {
  std::string range;
  std::string reportLine;
  std::string sent = "";  // the range given to the encoder, when it is not range itself
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.range; }

class PartRangeTest : public SendTest, public ::testing::WithParamInterface<RangeCase> {};

// The parts that the encoder itself leaves for tail, titled "[k/count]" with the count of its
// full run: the manager must queue exactly these.
std::vector<Part> RangeParts(const std::map<std::string, std::string>& files, int count) {
  // The files come from a map and so in name order. The count is passed in because files holds
  // just the parts of a range: three files of a larger set must still be titled with the size of
  // the whole set.
  std::vector<Part> parts;
  for (const auto& [file, text] : files) {
    // The number begins at the sixth character, after a three-letter base name, the dot and the P,
    // and is hexadecimal: "BIG.P0A" gives "0A" and so 10, which the title shows in decimal. A base
    // name of another length would be read wrongly.
    int k = static_cast<int>(std::strtol(file.substr(5).c_str(), nullptr, 16));
    parts.push_back({file, "(7+) " + file + " [" + std::to_string(k) + "/" + std::to_string(count) + "]"});
  }
  return parts;
}

TEST_P(PartRangeTest, OnlyThePartsOfTheRangeAreQueued) {
  const RangeCase& c = GetParam();
  WriteWorkFile("BIG.BIN", FileBytes(1500));
  // A full run without "-r" gives the number that stands after the slash in the titles.
  int count = static_cast<int>(Encode("C:\\SEND\\BIG.BIN -sb 500").size());
  // The range "5-3,1" names part 5, so a smaller set would not hold the parts that the cases ask
  // for.
  ASSERT_GE(count, 5);
  // The sent field is set only where KAMBU passes something other than what the request holds,
  // such as "2-4" for a range typed with a blank in front.
  std::string tail = "C:\\SEND\\BIG.BIN -sb 500 -r " + (c.sent.empty() ? c.range : c.sent);
  std::vector<Part> parts = RangeParts(Encode(tail), count);
  // An empty set would leave a test that merely checks a lone report, so the test stops here.
  ASSERT_FALSE(parts.empty()) << "every range here names parts of the set";
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "big.bin", "KAMBU TO SP ALL @ WW", "part " + c.range});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  // The console line must equal the tail to the last character. For "1-3  " that includes the two
  // blanks at its end.
  EXPECT_EQ(FirstLine(r.out), tail);
  std::vector<std::string> messages = ImportMessages();
  // The part messages and one report; these requests have neither an INFO nor an INF7 line.
  ASSERT_EQ(messages.size(), parts.size() + 1);
  EXPECT_EQ(SortedMessages(0, parts.size()), PartMessages(tail, "SP ALL @ WW", parts));
  EXPECT_EQ(messages.back(), Report("BIG.BIN", "SP ALL @ WW", c.reportLine, static_cast<int>(parts.size())));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// With "1-1234" the encoder is given the whole range, but the report shows its first five
// characters: "1-123" becomes "Part : 1 to 123". "1-3  " is exactly five characters long, so its
// blanks stay in the report.
INSTANTIATE_TEST_SUITE_P(Ranges, PartRangeTest,
                         ::testing::Values(RangeCase{"2-4", "Part : 2 to 4"}, RangeCase{"3", "Part : 3"},
                                           RangeCase{"1-1234", "Part : 1 to 123"},
                                           RangeCase{"1-3  ", "Part : 1 to 3  "}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           // A test name may hold letters, digits and underscores only, so the
                           // range goes through CaseName and does not stand there as typed.
                           return "Part" + CaseName(info.param.range);
                         });

// Every range form that the encoder takes, as it takes it.
INSTANTIATE_TEST_SUITE_P(Forms, PartRangeTest,
                         ::testing::Values(RangeCase{"2-", "Part : 2 to "}, RangeCase{"-2", "Part :  to 2"},
                                           RangeCase{"1,3", "Part : 1,3"}, RangeCase{"5-3,1", "Part : 5 to 3,1"},
                                           RangeCase{" 2-4", "Part : 2 to 4", "2-4"}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           // These ranges differ mostly in their punctuation, which a test name
                           // cannot hold. The index keeps the names apart.
                           return "Form" + std::to_string(info.index);
                         });

TEST_F(SendTest, TheMaximumLengthGoesToTheEncoderAsTyped) {
  // SetUp has already written KAMBU.CFG with the usual length, so the file is written again after
  // the change.
  settings.maxLength = "abc";
  WriteConfig();
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  // KAMBU shows and passes "abc" unchanged and makes no check of its own; the refusal comes from
  // the encoder, as the exit code in the report tells.
  EXPECT_EQ(FirstLine(r.out), "C:\\SEND\\FOO.ZIP -sb abc");
  // The encoder refuses it, and so nothing is sent.
  EXPECT_EQ(ImportFile(), NotSentReport("7PLUS.EXE failed (exit code 1), no part is sent."));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

TEST_F(SendTest, ATitleWithoutADotIsSentWithOne) {
  // The file in the work directory has no dot in its name, and yet the tail below names it "FOO."
  // with one.
  WriteWorkFile("FOO", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "foo", "KAMBU TO SP ALL @ WW", "INF7 no dot"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FirstLine(r.out), "C:\\SEND\\FOO. -sb 500");
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 5u);
  // The INFO message and the info file keep the title as it was, "FOO", while the encoder's
  // argument and the report have "FOO.". A change to where the dot is added has to keep these two
  // forms apart.
  EXPECT_EQ(MaskStopStamps(messages[0]),
            MaskStopStamps(InfoMessage("SP ALL @ WW", "FOO", {}, EncodedInfo("_OO.INF", {"FOO :", "", "NO DOT"}))));
  EXPECT_EQ(SortedMessages(1, 4), PartMessages("C:\\SEND\\FOO. -sb 500", "SP ALL @ WW", kThreeParts));
  EXPECT_EQ(messages[4], Report("FOO.", "SP ALL @ WW", "", 3));
}

TEST_F(SendTest, ATitleWithADirectoryPartKeepsItsInfoFileInTheTemporaryDirectory) {
  // The drive's helpers take paths with a forward slash; the request and the messages use the
  // backslash of DOS.
  WriteWorkFile("SUB/BAR.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "sub\\bar.zip", "KAMBU TO SP ALL @ WW", "INF7 in a subdirectory"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 5u);
  // The underscore replaces the first character of the name after the last backslash: SUB\BAR.ZIP
  // gives "_AR.INF", not "_UB\BAR.INF". The title and the first line of the info file still show
  // the directory.
  EXPECT_EQ(MaskStopStamps(messages[0]),
            MaskStopStamps(InfoMessage("SP ALL @ WW", "SUB\\BAR.ZIP", {},
                                       EncodedInfo("_AR.INF", {"SUB\\BAR.ZIP :", "", "IN A SUBDIRECTORY"}))));
  // The parts are named after the file alone, as the encoder leaves them in the directory in which
  // it runs.
  EXPECT_EQ(SortedMessages(1, 4), PartMessages("C:\\SEND\\SUB\\BAR.ZIP -sb 500", "SP ALL @ WW",
                                               {{"BAR.P01", "(7+) BAR.P01 [1/3]"},
                                                {"BAR.P02", "(7+) BAR.P02 [2/3]"},
                                                {"BAR.P03", "(7+) BAR.P03 [3/3]"}}));
  EXPECT_EQ(messages[4], Report("SUB\\BAR.ZIP", "SP ALL @ WW", "", 3));
}

TEST_F(SendTest, ADotInTheDirectoryPartIsNoDotOfTheName) {
  WriteWorkFile("SUB.DIR/FOO", FileBytes(700));
  // A file of another name, put there before the run, has to survive both the search for the parts
  // and the clearing afterwards.
  drive.Write("KAMBU/7PTEMP/OTHER.TXT", "not a part of FOO\r\n");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "sub.dir\\foo", "KAMBU TO SP ALL @ WW", "INF7 dotted directory"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  // A search for a dot in the whole title would find the one in SUB.DIR and add none. The dot
  // behind FOO shows that only the last component counts.
  EXPECT_EQ(FirstLine(r.out), "C:\\SEND\\SUB.DIR\\FOO. -sb 500");
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(MaskStopStamps(messages[0]),
            MaskStopStamps(InfoMessage("SP ALL @ WW", "SUB.DIR\\FOO", {},
                                       EncodedInfo("_OO.INF", {"SUB.DIR\\FOO :", "", "DOTTED DIRECTORY"}))));
  EXPECT_EQ(SortedMessages(1, 4), PartMessages("C:\\SEND\\SUB.DIR\\FOO. -sb 500", "SP ALL @ WW", kThreeParts));
  EXPECT_EQ(messages[4], Report("SUB.DIR\\FOO.", "SP ALL @ WW", "", 3));
  // FOO's parts, the info file and its encoding are gone, and the other file is the one thing
  // left.
  EXPECT_EQ(drive.List("KAMBU/7PTEMP"), (std::vector<std::string>{"OTHER.TXT"}));
}

// This release takes files by the base name, whatever their extension, and counts them beyond what
// one byte can hold.
TEST_F(SendTest, LeftoverFilesOfTheNameAreQueuedAndMoreThan255AreCountedInFull) {
  WriteWorkFile("FOO.ZIP", FileBytes(100));  // one part, FOO.7PL
  std::vector<std::string> expected =
      PartMessages("C:\\SEND\\FOO.ZIP -sb 500", "SP ALL @ WW", {{"FOO.7PL", "(7+) FOO.7PL [1/1]"}});
  for (int k = 0; k < 300; ++k) {
    // The extension is filled up to three digits: 7 gives FOO.007, 42 gives FOO.042 and 150 stays
    // as it is. That makes 300 different names.
    std::string name = "FOO." + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k);
    drive.Write("KAMBU/7PTEMP/" + name, "leftover\r\nline 2\r\n");
    // A leftover is titled without "[k/n]", unlike the encoder's own part; its name and text are
    // still taken as they are.
    expected.push_back(PartMessage("SP ALL @ WW", "(7+) " + name, "leftover\r\nline 2\r\n"));
  }
  // FOOD begins with FOO but is another base name. It is neither queued nor deleted, which the
  // last check confirms.
  drive.Write("KAMBU/7PTEMP/FOOD.P01", "another file's part\r\n");
  // PartMessages returned a sorted vector, but the leftovers were added behind it, so the whole
  // has to be sorted again before it is compared.
  std::sort(expected.begin(), expected.end());
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  // One encoded part, 300 leftovers and the report. A count kept in one byte would give 301 - 256
  // = 45 in the report.
  ASSERT_EQ(messages.size(), 302u);
  EXPECT_EQ(SortedMessages(0, 301), expected);
  EXPECT_EQ(messages[301], Report("FOO.ZIP", "SP ALL @ WW", "", 301));
  EXPECT_EQ(drive.List("KAMBU/7PTEMP"), (std::vector<std::string>{"FOOD.P01"}));
}

// The work directory as typed in the settings. Each form names the same SEND directory, so the
// expected results need no field of their own.
struct WorkDirCase {
  const char* what;
  std::string workDir;
};

void PrintTo(const WorkDirCase& c, std::ostream* os) { *os << c.what; }

class WorkDirTest : public SendTest, public ::testing::WithParamInterface<WorkDirCase> {};

// The encoder runs in "\KAMBU\7PTEMP": the work directory is made full against the start
// directory first, and KAMBU.CFG keeps it as it was typed.
TEST_P(WorkDirTest, AWorkDirectoryNotGivenInFullIsFoundFromTheTemporaryDirectory) {
  // The relative forms would no longer lead to SEND once the current directory is \KAMBU\7PTEMP,
  // so the encoder must be given a full path.
  settings.workDir = GetParam().workDir;
  WriteConfig();
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  // The same full path in capitals is expected for "SEND\", "C:SEND\", "\SEND\" and "send\".
  EXPECT_EQ(FirstLine(r.out), "C:\\SEND\\FOO.ZIP -sb 500");
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(SortedMessages(0, 3), PartMessages("C:\\SEND\\FOO.ZIP -sb 500", "SP ALL @ WW", kThreeParts));
  EXPECT_EQ(messages[3], Report("FOO.ZIP", "SP ALL @ WW", "", 3));
  // The full form is for the run only. A send that wrote it back would change the user's own
  // configuration, and the comparison of the bytes would show it.
  EXPECT_EQ(drive.Read("KAMBU.CFG"), ConfigBytes(settings));
}

INSTANTIATE_TEST_SUITE_P(WorkDirs, WorkDirTest,
                         ::testing::Values(WorkDirCase{"relative", "SEND\\"},
                                           WorkDirCase{"relative on its drive", "C:SEND\\"},
                                           WorkDirCase{"from the root", "\\SEND\\"},
                                           WorkDirCase{"in lower case", "send\\"}),
                         NameByWhat());

// An encoder that leaves no encoded info file holds the send back: an old file of its name in
// the temporary directory is not taken for it, and stays as it was.
TEST_F(SendTest, AnOldEncodingIsNotTakenForAMissingEncodedInfoFile) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INF7 described", "INFO", "text"});
  // This is the very name that the encoding of _OO.INF would have, so a check for the mere
  // presence of the file would be satisfied by it.
  drive.Write("KAMBU/7PTEMP/_OO.7PL", "stale\r\n");
  e2e::RunResult r = KambuWithStandIn({"REQ.TXT"}, {{"STANDIN_SKIP", "INFO"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ImportFile(), NotSentReport("7PLUS.EXE failed (exit code 0), no part is sent."));
  EXPECT_EQ(drive.List("KAMBU/7PTEMP"), (std::vector<std::string>{"_OO.7PL"}));
  EXPECT_EQ(drive.Read("KAMBU/7PTEMP/_OO.7PL"), "stale\r\n");
}

struct EncoderOutcomeCase {
  const char* what;
  size_t fileSize;
  std::string maxLength;
  std::map<std::string, std::string> standIn;  // the stand-in's variables; none: the real encoder
  std::string failure;                         // the report's line
  bool found = true;                           // false: no 7PLUS.EXE along PATH
};

void PrintTo(const EncoderOutcomeCase& c, std::ostream* os) { *os << c.what; }

class EncoderOutcomeTest : public SendTest, public ::testing::WithParamInterface<EncoderOutcomeCase> {};

// Only an encoder that ended with 0 and left its parts sends: otherwise the report says why,
// the parts it left go, and nothing is queued, the INFO message neither.
TEST_P(EncoderOutcomeTest, DecidesTheReportAndWhatIsQueued) {
  const EncoderOutcomeCase& c = GetParam();
  settings.maxLength = c.maxLength;
  WriteConfig();
  WriteWorkFile("FOO.ZIP", FileBytes(c.fileSize));
  // The request has an INF7 line and an INFO text, so that a failed send has an INFO message to
  // hold back as well.
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INF7 described", "INFO", "text"});
  // The order of the conditions matters: a missing encoder is looked at first, as that case has an
  // empty standIn too and would otherwise run the real one.
  e2e::RunResult r = !c.found            ? Kambu({"REQ.TXT"}, "", {{"DOS_PATH", "C:\\NOWHERE"}})
                     : c.standIn.empty() ? Kambu({"REQ.TXT"})
                                         : KambuWithStandIn({"REQ.TXT"}, c.standIn);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The whole import file is compared, so a single queued part or an INFO message ahead of the
  // report would fail the test.
  EXPECT_EQ(ImportFile(), NotSentReport(c.failure));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, EncoderOutcomeTest,
    ::testing::Values(
        EncoderOutcomeCase{"not found", 700, "500", {}, "7PLUS.EXE not found, nothing is sent.", false},
        EncoderOutcomeCase{"a part size of 100", 700, "100", {}, "7PLUS.EXE failed (exit code 1), no part is sent."},
        EncoderOutcomeCase{
            "more than 255 parts", 62 * 256, "284", {}, "7PLUS.EXE failed (exit code 8), no part is sent."},
        EncoderOutcomeCase{"an empty file", 0, "500", {}, "7PLUS.EXE failed (exit code 20), no part is sent."},
        EncoderOutcomeCase{"exit 31 after two parts",
                           700,
                           "500",
                           {{"STANDIN_PARTS", "2"}, {"STANDIN_EXIT", "31"}},
                           "7PLUS.EXE failed (exit code 31), no part is sent."},
        EncoderOutcomeCase{"exit 5 after two parts",
                           700,
                           "500",
                           {{"STANDIN_PARTS", "2"}, {"STANDIN_EXIT", "5"}},
                           "7PLUS.EXE failed (exit code 5), no part is sent."},
        EncoderOutcomeCase{"exit 39 after one part",
                           700,
                           "500",
                           {{"STANDIN_PARTS", "1"}, {"STANDIN_EXIT", "39"}},
                           "7PLUS.EXE failed (exit code 39), no part is sent."},
        EncoderOutcomeCase{"exit 0 without parts",
                           700,
                           "500",
                           {{"STANDIN_PARTS", "0"}},
                           "7PLUS.EXE failed (exit code 0), no part is sent."},
        EncoderOutcomeCase{"exit 0 without the encoded info file",
                           700,
                           "500",
                           {{"STANDIN_SKIP", "INFO"}},
                           "7PLUS.EXE failed (exit code 0), no part is sent."}),
    NameByWhat());

TEST_F(SendTest, WithoutAnEncoderNothingIsSentAndTheConsoleAndReportSaySo) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  // The search path names the root of the drive, where this test puts no 7PLUS.EXE.
  e2e::RunResult r = Kambu({"REQ.TXT"}, "", {{"DOS_PATH", "C:\\"}});
  EXPECT_EQ(r.exitCode, 0);
  // The arguments are shown before the search for the encoder, so they appear even when it is not
  // found. The same sentence then goes to the console and to the report.
  EXPECT_EQ(r.out, e2e::CrLf({"C:\\SEND\\FOO.ZIP -sb 500", "7PLUS.EXE not found, nothing is sent."}));
  EXPECT_EQ(ImportFile(), NotSentReport("7PLUS.EXE not found, nothing is sent."));
}

// A 7PLUS.EXE found that cannot be started (here a file without execute permission) sends
// nothing either, and the console and report give the DOS error.
TEST_F(SendTest, AnEncoderThatCannotBeStartedSendsNothing) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  // The file is there under the right name, so the search succeeds and the failure comes only when
  // it is started. That is why the message differs from the one for a missing encoder.
  drive.Write("BIN/7PLUS.EXE", "not a program");
  e2e::RunResult r = Kambu({"REQ.TXT"}, "", {{"DOS_PATH", "C:\\BIN"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string failure = "7PLUS.EXE could not be started: DOS error 5, nothing is sent.";
  EXPECT_EQ(r.out, e2e::CrLf({"C:\\SEND\\FOO.ZIP -sb 500", failure}));
  EXPECT_EQ(ImportFile(), NotSentReport(failure));
}

struct UnfitLineCase {
  const char* what;
  std::map<std::string, std::string> standIn;
  std::string failure;
};

void PrintTo(const UnfitLineCase& c, std::ostream* os) { *os << c.what; }

class UnfitLineTest : public SendTest, public ::testing::WithParamInterface<UnfitLineCase> {};

// A line of another program's part or encoded info file that would end the message ("/EX"
// in any case starts the host's end line) or cut its reading (NUL, CR, Ctrl-Z) holds the whole
// send back: nothing of it is queued, and the report says which file.
TEST_P(UnfitLineTest, HoldsTheSendBack) {
  const UnfitLineCase& c = GetParam();
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INF7 described", "INFO", "text"});
  e2e::RunResult r = KambuWithStandIn({"REQ.TXT"}, c.standIn);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ImportFile(), NotSentReport(c.failure));
  // The unfit part is deleted along with the fitting ones and the info file, so a later send of
  // the same name does not pick them up.
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

const std::string kUnfitPart = "A line of FOO.P01 would end or cut the message, nothing is sent.";

// The odd bytes are written as a percent sign with two hexadecimal digits, as the value of an
// environment variable cannot hold a NUL. "/EXAMPLE.ZIP" is refused although it is no end line by
// itself: it begins with "/EX", and that is enough.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnfitLineTest,
    ::testing::Values(UnfitLineCase{"another program's name line", {{"STANDIN_LINE", "/EXAMPLE.ZIP"}}, kUnfitPart},
                      UnfitLineCase{"an end line in lower case", {{"STANDIN_LINE", "/ex"}}, kUnfitPart},
                      UnfitLineCase{"a NUL", {{"STANDIN_LINE", "code%00line"}}, kUnfitPart},
                      UnfitLineCase{"a CR inside a line", {{"STANDIN_LINE", "code%0Dline"}}, kUnfitPart},
                      UnfitLineCase{"an end-of-file mark", {{"STANDIN_LINE", "%1A"}}, kUnfitPart},
                      UnfitLineCase{"a name line in the encoded info file",
                                    {{"STANDIN_INFO_LINE", "/EXAMPLE.ZIP"}},
                                    "A line of _OO.7PL would end or cut the message, nothing is sent."}),
    NameByWhat());

// 7PLUS.EXE reads the null device, so that a question it asks cannot wait for the console, or
// take what KAMBU was given.
TEST_F(SendTest, TheEncoderReadsTheNullDevice) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INF7 described"});
  // The log lies in a folder of its own on the host, so it is not among the files that KAMBU
  // searches or clears.
  e2e::TempDir logDir;
  std::map<std::string, std::string> variables = {
      {"DOS_DRIVE_U", STANDIN_ENCODER_DIR}, {"DOS_PATH", "U:\\"}, {"STANDIN_INPUT_LOG", logDir / "INPUT.TXT"}};
  // KambuWithStandIn passes an empty input, so the variables are set here by hand. The two lines
  // of "y" are there to be taken: an encoder that shared KAMBU's input could read them.
  e2e::RunResult r = Kambu({"REQ.TXT"}, "y\r\ny\r\n", variables);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The parts, then the info file.
  EXPECT_EQ(e2e::ReadFile(logDir / "INPUT.TXT"), "NUL\nNUL\n");
}

// Whether the host lists a folder in which BASE.P03, BASE.P01 and BASE.P02 were made, in that
// order, otherwise than in name order.
bool HostListsOutOfNameOrder(const std::string& base) {
  // The answer holds for one folder on this host. The standard leaves the order of
  // directory_iterator open, so the test cannot assume that a given name will be listed out of
  // order.
  e2e::TempDir folder;
  for (const char* part : {".P03", ".P01", ".P02"}) e2e::WriteFile(folder / (base + part), "");
  std::vector<std::string> hostOrder;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    hostOrder.push_back(entry.path().filename().string());
  }
  return !std::is_sorted(hostOrder.begin(), hostOrder.end());
}

// The parts go out in name order, P01, P02, P03, whatever order the host's folder lists them in.
TEST_F(SendTest, PartsAreQueuedInNameOrder) {
  // A name whose parts the host lists otherwise, made as the stand-in makes them; else there is
  // nothing to show.
  std::string base;
  // The first name that the host lists out of order is kept. Once base is set, the left side of
  // the condition is false and no further folders are made.
  for (const char* candidate : {"PIC", "DEMO", "NEWS", "DATA", "PHOTO", "FOO"}) {
    if (base.empty() && HostListsOutOfNameOrder(candidate)) base = candidate;
  }
  // On a host that sorts its listings, the test would pass even if KAMBU did not sort, so it is
  // skipped rather than counted as passed.
  if (base.empty()) GTEST_SKIP() << "this host lists these folders in name order";
  WriteWorkFile(base + ".ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", base + ".ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = KambuWithStandIn({"REQ.TXT"}, {{"STANDIN_PART_ORDER", "3,1,2"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 4u);
  // Each message is compared at its own place and not through SortedMessages, which would hide the
  // very order that this test is about.
  for (int part = 1; part <= 3; ++part) {
    std::string number = std::to_string(part);
    EXPECT_EQ(messages[static_cast<size_t>(part - 1)],
              PartMessage("SP ALL @ WW", "(7+) " + base + ".P0" + number + " [" + number + "/3]",
                          " go_7+. 00" + number + " of 003 " + base + "\r\ncode line of part " + number + "\r\n"));
  }
  EXPECT_EQ(messages[3], Report(base + ".ZIP", "SP ALL @ WW", "", 3));
}

// The same stand-in with lines that fit: its three parts, the INFO message and the report.
TEST_F(SendTest, TheStandInsFittingPartsAreSent) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INF7 described", "INFO", "text"});
  // "/EX" ends a message only at the start of a line. Here it follows other characters, so the
  // line is let through and the whole set is sent.
  e2e::RunResult r = KambuWithStandIn({"REQ.TXT"}, {{"STANDIN_LINE", "a /EX inside"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], InfoMessage("SP ALL @ WW", "FOO.ZIP", {"text"}, " go_7+. 001 of 001 _OO\r\n"));
  EXPECT_EQ(messages[1], PartMessage("SP ALL @ WW", "(7+) FOO.P01 [1/3]",
                                     " go_7+. 001 of 003 FOO\r\na /EX inside\r\ncode line of part 1\r\n"));
  EXPECT_EQ(messages[4], Report("FOO.ZIP", "SP ALL @ WW", "", 3));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

TEST_F(SendTest, AnEncodingThatFailsOnAFullDiskSendsNothingAndSaysSo) {
  // The longer part size makes each part larger than the limit of 2048 bytes set below. With the
  // usual 500, the parts would fit and the encoding would succeed.
  settings.maxLength = "3000";
  WriteConfig();
  WriteWorkFile("FOO.ZIP", FileBytes(5000));  // three parts of about 2900 bytes
  // A part left by an earlier run has the name of one of this set. It must not be sent in place of
  // the part that could not be written, and it is cleared with the rest.
  drive.Write("KAMBU/7PTEMP/FOO.P03", "an earlier run's part\r\n");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "PART 1-3", "INFO", "announced"});
  // A file-size limit stands for a full disk: no part fits, the report does.
  e2e::RunResult r = KambuUnderFileSizeLimit(2048, {"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The PART line still appears in the report when nothing is sent, and the announced INFO message
  // is not queued.
  EXPECT_EQ(ImportFile(), FullDiskReport("Part : 1 to 3"));
  EXPECT_TRUE(drive.List("KAMBU/7PTEMP").empty());
}

// Describes a file that KAMBU can neither delete nor write over, and how far the import file may
// have got by the time it stops.
struct ReadOnlyLeftoverCase {
  const char* what;
  std::string leftover;                 // read-only, in the temporary directory
  std::vector<std::string> body;        // after the destination line
  std::vector<std::string> partTitles;  // of the part messages written before the error
  std::string partLine;                 // of the report, when the send was reported before the error
};

void PrintTo(const ReadOnlyLeftoverCase& c, std::ostream* os) { *os << c.what; }

class ReadOnlyLeftoverTest : public SendTest, public ::testing::WithParamInterface<ReadOnlyLeftoverCase> {};

TEST_P(ReadOnlyLeftoverTest, EndsWithError5AndLeavesTheFileAsItWas) {
  const ReadOnlyLeftoverCase& c = GetParam();
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  drive.Write("KAMBU/7PTEMP/" + c.leftover, "leftover\r\n");
  // The file is written first and then made read-only; the other way round, the write itself would
  // be refused.
  drive.MakeReadOnly("KAMBU/7PTEMP/" + c.leftover);
  std::vector<std::string> request{"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"};
  request.insert(request.end(), c.body.begin(), c.body.end());
  WriteRequest("REQ.TXT", request);
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 5);
  // The error names the file with its full DOS path, so that the user can find what has to be
  // removed.
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\KAMBU\\7PTEMP\\" + c.leftover + "\r\n");
  std::string written;
  for (const std::string& title : c.partTitles) written += PartMessage("SP ALL @ WW", title, "leftover\r\n");
  // The parts are deleted once the send's messages are committed, its report with them.
  if (!c.partLine.empty()) written += Report("FOO.ZIP", "SP ALL @ WW", c.partLine, 1);
  // The import file need not exist when the error comes before the first message, so its absence
  // counts as an empty text. For both cases here that is the expected result.
  EXPECT_EQ(drive.Has("BRAVLIN.IN") ? ImportFile() : "", written);
  // The error must not leave the file cut short or written over.
  EXPECT_EQ(drive.Read("KAMBU/7PTEMP/" + c.leftover), "leftover\r\n");
}

INSTANTIATE_TEST_SUITE_P(Leftovers, ReadOnlyLeftoverTest,
                         ::testing::Values(
                             // A range past the three parts: the encoder refuses it, and the leftover that goes with
                             // the failed send cannot be deleted.
                             ReadOnlyLeftoverCase{"a part file that cannot be deleted", "FOO.OLD", {"PART 9"}, {}, ""},
                             ReadOnlyLeftoverCase{
                                 "an info file that cannot be created", "_OO.INF", {"INF7 described"}, {}, ""}),
                         NameByWhat());

TEST_F(SendTest, AReadOnlyImportFileEndsWithError5AndStaysAsItWas) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // The import file already holds text that the host has yet to read. It is read-only, so opening
  // it for the messages is what fails.
  drive.Write("BRAVLIN.IN", "old\r\n");
  drive.MakeReadOnly("BRAVLIN.IN");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "INFO", "text"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\BRAVLIN.IN\r\n");
  // Nothing is added to the old text, and the run ends with the error and not with a report, which
  // would have to go into this same file.
  EXPECT_EQ(ImportFile(), "old\r\n");
  // The file to be sent is still there, so the request can be made again once the import file can
  // be written.
  EXPECT_TRUE(drive.Has("SEND/FOO.ZIP"));
}

// KAMBU 1.7a encodes in the directory named by TEMP, reads two body lines only and shows
// nothing of the encoder's arguments.
class Send17aTest : public SendTest {
 protected:
  Send17aTest() : SendTest(kKambu17a) {}
  // The base class writes the configuration first. The directory and the variable are then set for
  // each test of this release; a case can override DOS_TEMP through the variables that it gives to
  // Kambu.
  void SetUp() override {
    SendTest::SetUp();
    // The directory has to exist before the run: a TEMP that names none ends KAMBU with error 3,
    // as one of the cases of Temp17aTest shows.
    drive.MakeDirs({"TEMP"});
    drive.SetEnv("DOS_TEMP", "C:\\TEMP");
  }
};

TEST_F(Send17aTest, ADestinationAfterToWithoutSpAndTheInfoLinesIgnored) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // Other programs' files in TEMP: neither a part of another set nor a file of FOO's name that
  // is no part is queued with FOO's parts.
  drive.Write("TEMP/FOOD.P01", "another set's part\r\n");
  drive.Write("TEMP/FOO.TXT", "another program's file\r\n");
  // The destination is taken as it follows TO, "CALL @ BBS", with nothing put in front of it. The
  // INF7 and INFO lines would bring an INFO message in the other release and have no effect here.
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "foo.zip", "KAMBU TO CALL @ BBS", "INF7 described", "INFO", "text"});
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Encoded FOO.P01 to FOO.P03.\r\n");  // 7PLUS.EXE's own line only
  std::vector<std::string> messages = ImportMessages();
  // The three parts and the report, without an INFO message.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(SortedMessages(0, 3), PartMessages("C:\\SEND\\FOO.ZIP -sb 500", "CALL @ BBS", kThreeParts));
  EXPECT_EQ(messages[3], Report("FOO.ZIP", "CALL @ BBS", "", 3));
  // Here a file must have both the base name and the extension of a part to be taken: FOO.TXT
  // fails the second condition and FOOD.P01 the first.
  EXPECT_EQ(drive.List("TEMP"), (std::vector<std::string>{"FOO.TXT", "FOOD.P01"}));
  // The full list of the root shows that this release makes no KAMBU directory there.
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"BRAVLIN.IN", "KAMBU.CFG", "REQ.TXT", "SEND", "TEMP"}));
}

TEST_F(Send17aTest, WithoutAnEncoderNothingIsSentAndTheConsoleAndReportSaySo) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = Kambu({"REQ.TXT"}, "", {{"DOS_PATH", "C:\\NOWHERE"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The console holds this one line; the other release shows the encoder's arguments ahead of it.
  EXPECT_EQ(r.out, "7PLUS.EXE not found, nothing is sent.\r\n");
  EXPECT_EQ(ImportFile(), NotSentReport("7PLUS.EXE not found, nothing is sent."));
  EXPECT_TRUE(drive.List("TEMP").empty());
}

// A probe in the start directory stands in for 7PLUS.EXE: 1.7a looks it up there, before it
// changes to TEMP, where the probe notes its directory and command tail.
TEST_F(Send17aTest, TheEncoderIsFoundFromTheStartDirectoryAndRunInTemp) {
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // The search path leads nowhere, so the copy in the start directory is the one 7PLUS.EXE that
  // can be found.
  std::filesystem::copy_file(KAMBU_PROBE, drive.Host("7PLUS.EXE"));
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW", "PART 2"});
  e2e::RunResult r = Kambu({"REQ.TXT"}, "", {{"DOS_PATH", "C:\\NOWHERE"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The probe writes its directory, a bar and its command tail. That the note lies in TEMP and
  // names C:\TEMP shows that the change of directory came before the start, and "PART 2" arrives
  // as "-r 2".
  EXPECT_EQ(drive.Read("TEMP/PROBE.TXT"), e2e::CrLf({"C:\\TEMP|C:\\SEND\\FOO.ZIP -sb 500 -r 2"}));
  // The probe writes no part: nothing to send.
  EXPECT_EQ(ImportFile(), NotSentReport("7PLUS.EXE failed (exit code 0), no part is sent.", "Part : 2"));
}

// As in 2.7, a failed encoding sends nothing; in TEMP only the encoder's parts of the name go.
TEST_F(Send17aTest, AnEncodingThatFailsOnAFullDiskDiscardsOnlyTheParts) {
  settings.maxLength = "3000";
  WriteConfig();
  WriteWorkFile("FOO.ZIP", FileBytes(5000));
  // This one has the name and extension of a part and goes with the failed set, though this run
  // did not write it. FOO.TXT below shares just the base name and stays.
  drive.Write("TEMP/FOO.P03", "an earlier run's part\r\n");
  drive.Write("TEMP/FOO.TXT", "another program's file\r\n");
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  e2e::RunResult r = KambuUnderFileSizeLimit(2048, {"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ImportFile(), FullDiskReport(""));
  EXPECT_EQ(drive.List("TEMP"), std::vector<std::string>{"FOO.TXT"});
}

// The tail gives both the parts to expect and the arguments with which they are made, so a PART
// line that is ignored simply has a tail without "-r".
struct Part17aCase {
  const char* what;
  std::vector<std::string> body;  // after the destination line
  std::string tail;               // what the encoder is given
  std::string reportLine;
};

void PrintTo(const Part17aCase& c, std::ostream* os) { *os << c.what; }

class Part17aTest : public Send17aTest, public ::testing::WithParamInterface<Part17aCase> {};

TEST_P(Part17aTest, OnlyTheSecondBodyLineCanNameTheParts) {
  const Part17aCase& c = GetParam();
  WriteWorkFile("BIG.BIN", FileBytes(1500));
  // The count comes from a run without a range even if the case has one, as the titles show the
  // size of the whole set.
  int count = static_cast<int>(Encode("C:\\SEND\\BIG.BIN -sb 500").size());
  std::vector<Part> parts = RangeParts(Encode(c.tail), count);
  std::vector<std::string> request{"SP KAMBU < Q1XYZ", "BIG.BIN", "KAMBU TO SP ALL @ WW"};
  request.insert(request.end(), c.body.begin(), c.body.end());
  WriteRequest("REQ.TXT", request);
  EXPECT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);
  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), parts.size() + 1);
  EXPECT_EQ(SortedMessages(0, parts.size()), PartMessages(c.tail, "SP ALL @ WW", parts));
  EXPECT_EQ(messages.back(), Report("BIG.BIN", "SP ALL @ WW", c.reportLine, static_cast<int>(parts.size())));
}

// The destination line is the first of the two body lines. The empty line in the first case is
// passed over, so PART is the second and counts. In the second case INF7 takes that place and PART
// comes third, so the whole set is sent and the report has no part line.
INSTANTIATE_TEST_SUITE_P(Requests, Part17aTest,
                         ::testing::Values(Part17aCase{"a PART line after the destination line",
                                                       {"", "PART 2-3"},
                                                       "C:\\SEND\\BIG.BIN -sb 500 -r 2-3",
                                                       "Part : 2 to 3"},
                                           Part17aCase{"a PART line after an INF7 line is no PART line",
                                                       {"INF7 described", "PART 2"},
                                                       "C:\\SEND\\BIG.BIN -sb 500",
                                                       ""}),
                         NameByWhat());

// An entry in env replaces what SetUp set for DOS_TEMP. An empty importFile means that the run
// ended before it wrote a message.
struct Temp17aCase {
  const char* what;
  std::map<std::string, std::string> env;
  std::vector<std::string> request;
  int exitCode;
  std::string err;
  std::vector<std::string> importFile;  // empty: none written
};

void PrintTo(const Temp17aCase& c, std::ostream* os) { *os << c.what; }

class Temp17aTest : public Send17aTest, public ::testing::WithParamInterface<Temp17aCase> {};

// TEMP is needed only once the checks are passed, and then nothing is encoded or queued.
TEST_P(Temp17aTest, TheChecksComeBeforeTheChangeToTemp) {
  const Temp17aCase& c = GetParam();
  WriteWorkFile("FOO.ZIP", FileBytes(700));
  // One expected report lists the work directory with dates, so the file's time is fixed:
  // 2026-01-02T03:04:05 appears there as "2-01-2026    3:04", without the seconds.
  drive.SetMTime("SEND/FOO.ZIP", "2026-01-02T03:04:05");
  WriteRequest("REQ.TXT", c.request);
  e2e::RunResult r = Kambu({"REQ.TXT"}, "", c.env);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ImportFile(), c.importFile.empty() ? "" : e2e::CrLf(c.importFile));
  // This is the directory made by SetUp, which must stay untouched even when DOS_TEMP names
  // another one or none.
  EXPECT_TRUE(drive.List("TEMP").empty());
  EXPECT_FALSE(drive.Has("KAMBU"));
}

// Two of the cases below give their expected import file in full, and this line is the part they
// share.
const char* const kBanner17a = "7Plus manager for BRAVLIN  Q9HLP and the BRAVLIN helpers (v 1.7a)";

// The first two requests pass the checks and then fail for want of a directory: an empty DOS_TEMP
// counts as not set, while a wrong one is named in the error. The last two lack TEMP as well but
// end with 0, because the missing file and the missing destination are answered before TEMP is
// looked at. A check moved behind the change of directory would turn these answers into error 3.
INSTANTIATE_TEST_SUITE_P(Requests, Temp17aTest,
                         ::testing::Values(Temp17aCase{"TEMP unset",
                                                       {{"DOS_TEMP", ""}},
                                                       {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL"},
                                                       3,
                                                       "Runtime error 3: path not found: DOS_TEMP is not set\r\n",
                                                       {}},
                                           Temp17aCase{"TEMP naming no directory",
                                                       {{"DOS_TEMP", "C:\\NOWHERE"}},
                                                       {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL"},
                                                       3,
                                                       "Runtime error 3: path not found: C:\\NOWHERE\r\n",
                                                       {}},
                                           Temp17aCase{"a missing file is answered without TEMP",
                                                       {{"DOS_TEMP", ""}},
                                                       {"SP KAMBU < Q1XYZ", "BAR.ZIP", "KAMBU TO SP ALL"},
                                                       0,
                                                       "",
                                                       {"#", "SP Q1XYZ < KAMBU", "KAMBU error !", kBanner17a, "",
                                                        "Error in the name...", "", "File BAR.ZIP not exist !", "", "",
                                                        "FOO.ZIP            700   2-01-2026    3:04", "/EX"}},
                                           Temp17aCase{
                                               "a request without destination gets the syntax error of 1.7a",
                                               {{"DOS_TEMP", ""}},
                                               {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU AN SP ALL", "PART 1"},
                                               0,
                                               "",
                                               {"#", "SP Q1XYZ < KAMBU", "KAMBU error...", kBanner17a,
                                                "Syntax error...", "", "SP KAMBU", "(Nom_fichier)",
                                                "KAMBU TO S[P/B] DEST [@ ROUTE]", "[PART [a/a-b]]", "", "/EX"}}),
                         NameByWhat());

}  // namespace
}  // namespace kambu_test
