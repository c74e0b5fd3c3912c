// BRVCC run as the host runs it: a fresh drive C:, a mail file, copy-list files, and the
// copies it appends to BRVCC.IN compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/end_mark_cases.h"
#include "tests/support/station.h"

namespace {

using e2e::CrLf;
using Lines = std::vector<std::string>;

// Expected standard output for a help request. The comparison is byte for byte, so the blanks at
// the ends of lines count as much as the words.
const std::string kHelpScreen = CrLf({
    "Bravlin Copy List Manager Version 1.3 - a BRAVLIN companion program",
    "",
    "",
    "",
    "Format: ",
    "",
    "         BRVCC MailFile ",
    "",
    "Result is returned on file \\BRAVLIN\\BRVCC.IN.                        ",
});

// One expected copy: its header line, the mail's lines after its header, the trailer lines.
std::string Copy(const std::string& header, const Lines& text, const Lines& trailer) {
  // With the header "SP Q7AAA < Q7ZZZ", the text "Title" and the trailer "     Q7AAA" this gives
  // 18 + 7 + 5 + 12 + 5 = 47 bytes, CR LF included. The disk-full test below relies on that size,
  // so a change of the layout here also shifts its limit.
  Lines lines{header};
  lines.insert(lines.end(), text.begin(), text.end());
  lines.push_back("CC:");
  lines.insert(lines.end(), trailer.begin(), trailer.end());
  lines.push_back("/EX");
  return CrLf(lines);
}

// Writes MAIL.TXT, runs BRVCC on it and expects success and silence; the import file's text.
std::string CopiesOf(e2e::Station& drive, const std::string& mail) {
  drive.Write("MAIL.TXT", mail);
  e2e::RunResult result = drive.Run("brvcc", {.args = {"MAIL.TXT"}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // A run without copies creates no file, so a missing one counts as empty text here. The whole
  // file is returned, not just the latest copies: a second call on the same drive also gives what
  // the first one appended.
  return drive.Has("BRVCC.IN") ? drive.Read("BRVCC.IN") : "";
}

// Fixture whose drive is new for each test, because googletest constructs a new object every time.
// Run hands back the exit code and output unjudged, which the failure tests need, while CopiesOf
// expects a silent success.
class Brvcc : public ::testing::Test {
 protected:
  e2e::Station c;

  // The folder is where the program starts, which decides where relative names and BRVCC.IN end
  // up.
  e2e::RunResult Run(const std::vector<std::string>& args, const std::string& folder = "") {
    return c.Run("brvcc", {.args = args, .dir = folder});
  }
  void Write(const std::string& name, const std::string& bytes) { c.Write(name, bytes); }
  std::string ImportFile() { return c.Read("BRVCC.IN"); }
  // The leading :: is needed: plain CopiesOf would find this one-argument member first and the
  // call would not compile.
  std::string CopiesOf(const std::string& mail) { return ::CopiesOf(c, mail); }
};

// FRIENDS names a copy-list file and Q7BBB@Q7CCC does not. The trailer belongs to the word on the
// .CC line, not to the whole mail: both calls from FRIENDS show the pair Q7DDD Q7EEE, and the
// routed copy shows itself alone.
TEST_F(Brvcc, WorkedExampleGivesThreeCopiesInOrder) {
  Write("FRIENDS.CC", CrLf({"# club", "Q7DDD", "Q7EEE"}));
  std::string mail =
      CrLf({"SP ALL @ WW < Q7AAA", "Club meeting", "Friday at eight.", ".CC FRIENDS Q7BBB@Q7CCC", "", "73 de Q7AAA"});
  // Only the .CC line drops out; the empty line after it is text and stays in the copies.
  Lines text{"Club meeting", "Friday at eight.", "", "73 de Q7AAA"};
  EXPECT_EQ(CopiesOf(mail), Copy("SP Q7DDD < Q7AAA", text, {"     Q7DDD Q7EEE"}) +
                                Copy("SP Q7EEE < Q7AAA", text, {"     Q7DDD Q7EEE"}) +
                                Copy("SP Q7BBB @ Q7CCC < Q7AAA", text, {"     Q7BBB @ Q7CCC"}));
}

// One mail on a fresh drive with its copy-list files: the copies BRVCC appends, or none (and
// then no import file either).
TEST(BrvccCopies, OfOneMail) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // copy-list files: name, bytes
    std::string mail;
    // The full expected content of BRVCC.IN; an empty string also demands that the file does not
    // exist.
    std::string copies;
  };
  // The E stands in column 80, the last one kept, so a cut one character too early would lose it
  // and a cut too late would let an x follow it.
  std::string longLine(100, 'x');
  longLine[79] = 'E';
  // All five copies made from CLUB.CC share this trailer. The item #Q7FFF is in it because its "#"
  // stands in the second column of the file.
  const Lines club{"     #Q7FFF Q7AAA Q7BBB Q7CCC Q7DDD @ Q7EEE"};
  // In the 255-character row, Q7AAA and 247 blanks take 252 characters, so three remain and Q7BBB
  // shrinks to the destination Q7B. In the ".ccx" row the whole first word is the keyword and the
  // call after it still counts. An unended last line is treated in two ways: as a .CC line it is
  // obeyed, as text it is left out. Carriage returns within mail lines vanish, so "Ti\rtle"
  // arrives as "Title", whereas a copy-list item that holds one is dropped.
  const Case cases[] = {
      {"words with an @",
       {},
       CrLf({"SB ALL < Q7ZZZ", "Title", ".CC Q7BBB@Q7CCC Q7AAA@ @Q7CCC Q7AAA@Q7CCC.EU@X"}),
       Copy("SP Q7BBB @ Q7CCC < Q7ZZZ", {"Title"}, {"     Q7BBB @ Q7CCC"}) +
           Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"}) +
           Copy("SP Q7AAA @ Q7CCC.EU@X < Q7ZZZ", {"Title"}, {"     Q7AAA @ Q7CCC.EU@X"})},
      // Only a "#" in the first column is a comment; an empty line adds nothing; a line is one
      // item whole, so three callsigns give three copies and "call @ route" gives one.
      {"copy-list file items",
       {{"CLUB.CC", CrLf({"# members", " #Q7FFF", "", "Q7AAA Q7BBB Q7CCC", "Q7DDD @ Q7EEE"})}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC CLUB"}),
       Copy("SP #Q7FFF < Q7ZZZ", {"Title"}, club) + Copy("SP Q7AAA < Q7ZZZ", {"Title"}, club) +
           Copy("SP Q7BBB < Q7ZZZ", {"Title"}, club) + Copy("SP Q7CCC < Q7ZZZ", {"Title"}, club) +
           Copy("SP Q7DDD @ Q7EEE < Q7ZZZ", {"Title"}, club)},
      {"a copy-list file ends at its last byte or at Ctrl-Z; LF line ends and a lower-case host name",
       {{"ONE.CC", "Q7AAA\r\nQ7BBB"},
        {"TWO.CC", "Q7CCC\r\nQ7DDD\x1aQ7EEE\r\nQ7FFF\r\n"},
        {"three.cc", "Q7GGG\nQ7HHH\n"}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC ONE TWO THREE"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA Q7BBB"}) +
           Copy("SP Q7BBB < Q7ZZZ", {"Title"}, {"     Q7AAA Q7BBB"}) +
           Copy("SP Q7CCC < Q7ZZZ", {"Title"}, {"     Q7CCC Q7DDD"}) +
           Copy("SP Q7DDD < Q7ZZZ", {"Title"}, {"     Q7CCC Q7DDD"}) +
           Copy("SP Q7GGG < Q7ZZZ", {"Title"}, {"     Q7GGG Q7HHH"}) +
           Copy("SP Q7HHH < Q7ZZZ", {"Title"}, {"     Q7GGG Q7HHH"})},
      {"a copy-list line is cut to 255 characters",
       {{"LONG.CC", "Q7AAA" + std::string(247, ' ') + "Q7BBB\r\nQ7CCC\r\n"}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC LONG"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA Q7B Q7CCC"}) +
           Copy("SP Q7B < Q7ZZZ", {"Title"}, {"     Q7AAA Q7B Q7CCC"}) +
           Copy("SP Q7CCC < Q7ZZZ", {"Title"}, {"     Q7AAA Q7B Q7CCC"})},
      {"a copy-list file in another directory",
       {{"LISTS/CLUB.CC", CrLf({"Q7AAA"})}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC C:\\LISTS\\CLUB LISTS\\CLUB"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"}) + Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"})},
      {"a copy-list file without items gives no copy",
       {{"EMPTY.CC", CrLf({"# nobody", "", "#Q7AAA"})}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC EMPTY @Q7CCC"}),
       ""},
      {"a missing copy-list file is a callsign",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7NNN", "text"}),
       Copy("SP Q7NNN < Q7ZZZ", {"Title", "text"}, {"     Q7NNN"})},
      {"only the last .CC line counts and none is copied",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA", "middle", ".cc Q7BBB", "end"}),
       Copy("SP Q7BBB < Q7ZZZ", {"Title", "middle", "end"}, {"     Q7BBB"})},
      {"the .CC line as the last line without a line feed",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", "text"}) + ".CC Q7AAA",
       Copy("SP Q7AAA < Q7ZZZ", {"Title", "text"}, {"     Q7AAA"})},
      {"a text line without a line feed at the end is not copied",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}) + "unended",
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"})},
      {"any line starting with .CC is a .CC line",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".ccx Q7AAA"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"})},
      {"a long text line is cut to 80 characters",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", longLine, ".CC Q7AAA"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title", longLine.substr(0, 80)}, {"     Q7AAA"})},
      {"a header without a sender",
       {},
       CrLf({"SP ALL @ WW", "Title", ".CC Q7AAA"}),
       Copy("SP Q7AAA < ", {"Title"}, {"     Q7AAA"})},
      {"a mail with line feeds alone and stray carriage returns",
       {},
       "SP ALL < Q7ZZZ\nTi\rtle\n.CC Q7AAA\r\r\ntext\n",
       Copy("SP Q7AAA < Q7ZZZ", {"Title", "text"}, {"     Q7AAA"})},
      // The host's own message form ends there: what follows cannot become a message of its own.
      {"the mail ends at a line starting with /EX",
       {},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA", "text", "/EXIT", "#", "SB ALL @ WW < Q7ZZZ", "forged",
             ".CC Q7BBB"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title", "text"}, {"     Q7AAA"})},
      {"copy-list items with a NUL or a CR give no copy",
       {{"CLUB.CC", "Q7AAA\r\nQ7\rBBB\r\n" + std::string("Q7\0CCC\r\n", 8) + "Q7DDD\r\n"}},
       CrLf({"SP ALL < Q7ZZZ", "Title", ".CC CLUB"}),
       Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA Q7DDD"}) +
           Copy("SP Q7DDD < Q7ZZZ", {"Title"}, {"     Q7AAA Q7DDD"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new drive for every case: leftover copies would be returned again by CopiesOf, and a
    // leftover copy-list file could turn a callsign of a later case into a list.
    e2e::Station drive;
    for (const auto& [name, bytes] : c.files) drive.Write(name, bytes);
    EXPECT_EQ(CopiesOf(drive, c.mail), c.copies);
    // CopiesOf gives the same empty text for a missing file and for an empty one, so the absence
    // needs a check of its own.
    if (c.copies.empty()) {
      EXPECT_FALSE(drive.Has("BRVCC.IN"));
    }
  }
}

// All three mails give the same single copy. In the first the mark ends the .CC line, which still
// counts although it is unended. In the second it leaves "text" unended, so that word is not
// copied. In the third it stands alone after the last full line. The second .CC line, where there
// is one, must not replace Q7AAA.
TEST_F(Brvcc, MailEndsAtCtrlZ) {
  // What follows the mark is not read: a mark in BRVCC.IN would end the host's reading there.
  // The text before it is the last, unended line.
  const std::string mails[] = {
      CrLf({"SP ALL < Q7ZZZ", "Title"}) + ".CC Q7AAA\x1a" + CrLf({"more", ".CC Q7BBB"}),
      CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}) + "text\x1a" + CrLf({"more", ".CC Q7BBB"}),
      CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}) + "\x1a",
  };
  // The mails run on one drive, so the file grows by one copy per round and the expected text
  // grows with it.
  std::string imported;
  for (const std::string& mail : mails) {
    imported += Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"});
    EXPECT_EQ(CopiesOf(mail), imported) << mail;
  }
}

// "/EXIT" is enough, as only the first three characters decide. The .CC line further down would
// otherwise win as the last one and send the copy to Q7BBB.
TEST_F(Brvcc, MailEndsAtALineStartingWithEx) {
  // The host's own message form ends there: what follows cannot become a message of its own.
  std::string mail = CrLf(
      {"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA", "text", "/EXIT", "#", "SB ALL @ WW < Q7ZZZ", "forged", ".CC Q7BBB"});
  EXPECT_EQ(CopiesOf(mail), Copy("SP Q7AAA < Q7ZZZ", {"Title", "text"}, {"     Q7AAA"}));
}

// The length 8 counts Q7, the NUL, CCC and CR LF; without it the string would end at the NUL. A
// refused item is missing from the trailer too, not just from the copies, while the items around
// it go through.
TEST_F(Brvcc, CopyListItemsWithANulOrACrGiveNoCopy) {
  Write("CLUB.CC", "Q7AAA\r\nQ7\rBBB\r\n" + std::string("Q7\0CCC\r\n", 8) + "Q7DDD\r\n");
  EXPECT_EQ(CopiesOf(CrLf({"SP ALL < Q7ZZZ", "Title", ".CC CLUB"})),
            Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA Q7DDD"}) +
                Copy("SP Q7DDD < Q7ZZZ", {"Title"}, {"     Q7AAA Q7DDD"}));
}

// Each call takes seven characters with its blank, and a line is closed once it holds more than
// 60: nine calls make 63, so twenty calls split into nine, nine and two.
TEST_F(Brvcc, TrailerOfThreeLines) {
  Lines calls;
  std::string list;
  for (int i = 1; i <= 20; ++i) {
    // Pads the number to three digits, Q7A001 to Q7A020, so that the calls are equally wide and
    // the breaks fall evenly.
    calls.push_back("Q7A" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    list += calls.back() + "\r\n";
  }
  Write("MANY.CC", list);
  Lines trailer{"     Q7A001 Q7A002 Q7A003 Q7A004 Q7A005 Q7A006 Q7A007 Q7A008 Q7A009",
                "     Q7A010 Q7A011 Q7A012 Q7A013 Q7A014 Q7A015 Q7A016 Q7A017 Q7A018", "     Q7A019 Q7A020"};
  std::string expected;
  // Every one of the twenty copies carries the full trailer, not just the line with its own call.
  for (const std::string& call : calls) expected += Copy("SP " + call + " < Q7ZZZ", {"Title"}, trailer);
  EXPECT_EQ(CopiesOf(CrLf({"SP ALL < Q7ZZZ", "Title", ".CC MANY"})), expected);
}

TEST_F(Brvcc, ItemsBeyondTwoHundredFiftyFiveCharactersKeepTheirCopies) {
  // 40 callsigns of seven characters fill 320 characters; the route item that follows would
  // have been split by a 255-character text.
  Lines destinations;
  std::string list;
  for (int i = 0; i < 40; ++i) {
    // Counting from 1000 keeps the number at four digits, so each call has seven characters, or
    // eight with its blank.
    destinations.push_back("Q7B" + std::to_string(1000 + i));
    list += destinations.back() + "\r\n";
  }
  // Comes after the 40 calls, which fill five trailer lines of eight exactly, so this item has to
  // open the sixth line.
  list += "Q7CCC @ Q7DDD.EU\r\n";
  destinations.push_back("Q7CCC @ Q7DDD.EU");
  Write("BIG.CC", list);
  std::string imported = CopiesOf(CrLf({"SP ALL < Q7ZZZ", "Title", ".CC BIG"}));

  // Eight items of eight characters pass 60: each trailer line holds eight.
  Lines trailer{"     Q7B1000 Q7B1001 Q7B1002 Q7B1003 Q7B1004 Q7B1005 Q7B1006 Q7B1007",
                "     Q7B1008 Q7B1009 Q7B1010 Q7B1011 Q7B1012 Q7B1013 Q7B1014 Q7B1015",
                "     Q7B1016 Q7B1017 Q7B1018 Q7B1019 Q7B1020 Q7B1021 Q7B1022 Q7B1023",
                "     Q7B1024 Q7B1025 Q7B1026 Q7B1027 Q7B1028 Q7B1029 Q7B1030 Q7B1031",
                "     Q7B1032 Q7B1033 Q7B1034 Q7B1035 Q7B1036 Q7B1037 Q7B1038 Q7B1039",
                "     Q7CCC @ Q7DDD.EU"};
  std::string expected;
  // There are 41 copies in list order, 40 to plain calls and one to the routed item, each with all
  // six trailer lines.
  for (const std::string& destination : destinations) {
    expected += Copy("SP " + destination + " < Q7ZZZ", {"Title"}, trailer);
  }
  EXPECT_EQ(imported, expected);
}

// The old message has no end-of-file mark here, so the copy must follow its last byte directly and
// the old bytes must stay as they were.
TEST_F(Brvcc, CopiesGoToTheEndOfAnExistingImportFile) {
  Write("BRVCC.IN", CrLf({"SP OLD < Q7OLD", "old", "/EX"}));
  EXPECT_EQ(CopiesOf(CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"})),
            CrLf({"SP OLD < Q7OLD", "old", "/EX"}) + Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"}));
}

TEST_F(Brvcc, EndOfFileMarkOfTheImportFile) {
  // The loop's c hides the fixture's drive of the same name. Each case therefore works on its own
  // drive, where BRVCC.IN exists only if the case asks for it.
  for (const e2e::EndMarkCase& c : e2e::EndMarkCases()) {
    e2e::Station drive;
    if (c.exists) drive.Write("BRVCC.IN", c.before);
    drive.Write("MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}));
    e2e::RunResult result = drive.Run("brvcc", {.args = {"MAIL.TXT"}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(drive.Read("BRVCC.IN"), c.kept + Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"})) << c.what;
  }
}

// The program starts in BRAVLIN, so both the relative mail name and BRVCC.IN resolve there, and
// the root directory must stay without an import file.
TEST_F(Brvcc, ImportFileInTheCurrentDirectory) {
  Write("BRAVLIN/mail.txt", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}));
  e2e::RunResult result = Run({"mail.txt"}, "BRAVLIN");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(c.Read("BRAVLIN/BRVCC.IN"), Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"}));
  EXPECT_FALSE(c.Has("BRVCC.IN"));
}

// A is a complete mail that would give a copy to Q7AAA, so the single copy to Q7BBB shows that
// earlier arguments are ignored.
TEST_F(Brvcc, TheLastArgumentIsTheMailFile) {
  Write("A", CrLf({"SP ALL < Q7ZZZ", "From A", ".CC Q7AAA"}));
  Write("B", CrLf({"SP ALL < Q7ZZZ", "From B", ".CC Q7BBB"}));
  e2e::RunResult result = Run({"A", "B"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ImportFile(), Copy("SP Q7BBB < Q7ZZZ", {"From B"}, {"     Q7BBB"}));
}

TEST_F(Brvcc, HelpScreen) {
  // This mail would give a copy if it were processed. With it as the last argument, a "?" or "-?"
  // further forward must still win, and the check at the end finds no import file.
  Write("MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}));
  const std::vector<std::string> argumentLists[] = {
      {"?"}, {"-?"}, {"MAIL.TXT", "?"}, {"?", "MAIL.TXT"}, {"MISSING", "-?", "MAIL.TXT"},
  };
  for (const auto& arguments : argumentLists) {
    e2e::RunResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kHelpScreen);
    EXPECT_EQ(result.err, "");
  }
  EXPECT_FALSE(c.Has("BRVCC.IN"));
}

// Nothing to copy is told by the exit code alone: both output streams stay empty and the import
// file is not touched.
TEST_F(Brvcc, NothingToCopyEndsWithSixteen) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string mail;
  };
  // An empty last .CC line wins over a filled earlier one; there is no falling back to Q7AAA. In
  // ".CCQ7AAA" the call is part of the keyword, so no word is left to copy to. A NUL in the text,
  // the sender or the .CC line stops the whole mail, while in a copy-list file it costs only that
  // item.
  const Case cases[] = {
      {"no mail file name", {}, ""},
      {"empty mail file", {"MAIL.TXT"}, ""},
      {"empty header line", {"MAIL.TXT"}, CrLf({"", "Title", ".CC Q7AAA"})},
      {"header of one word", {"MAIL.TXT"}, CrLf({"SP", "Title", ".CC Q7AAA"})},
      {"header of blanks", {"MAIL.TXT"}, CrLf({"   ", "Title", ".CC Q7AAA"})},
      {"no .CC line", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", "text"})},
      {"keyword alone", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", ".CC"})},
      {"keyword and blanks", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", ".CC    "})},
      {"last .CC line empty", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA", ".CC"})},
      {"CC keyword glued to the call", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", ".CCQ7AAA"})},
      {"header alone", {"MAIL.TXT"}, "SP ALL < Q7ZZZ"},
      {"mail ends in the header", {"MAIL.TXT"}, "SP ALL < Q7ZZZ\x1a\r\n" + CrLf({"Title", ".CC Q7AAA"})},
      {"the .CC line after a /EX line", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", "/EX", ".CC Q7AAA"})},
      {"a NUL in a text line", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", std::string("te\0xt", 5), ".CC Q7AAA"})},
      {"a NUL in the sender", {"MAIL.TXT"}, CrLf({std::string("SP ALL < Q7\0ZZ", 14), "Title", ".CC Q7AAA"})},
      {"a NUL in the .CC line", {"MAIL.TXT"}, CrLf({"SP ALL < Q7ZZZ", "Title", std::string(".CC Q7\0AA", 9)})},
  };
  // The closing Ctrl-Z makes even a run that merely strips the mark show up as a change.
  const std::string old = CrLf({"SP OLD < Q7OLD", "old", "/EX"}) + "\x1a";
  for (const Case& c : cases) {
    e2e::Station drive;
    drive.Write("BRVCC.IN", old);
    drive.Write("MAIL.TXT", c.mail);
    e2e::RunResult result = drive.Run("brvcc", {.args = c.arguments});
    EXPECT_EQ(result.exitCode, 16) << c.what;
    EXPECT_EQ(result.out, "") << c.what;
    EXPECT_EQ(result.err, "") << c.what;
    EXPECT_EQ(drive.Read("BRVCC.IN"), old) << c.what;
  }
}

// The exit code equals the DOS error number, and the message names the full path although only the
// bare file name was given.
TEST_F(Brvcc, MissingMailFileIsDosErrorTwo) {
  e2e::RunResult result = Run({"NOSUCH.TXT"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Runtime error 2: file not found: C:\\NOSUCH.TXT\r\n");
  EXPECT_FALSE(c.Has("BRVCC.IN"));
}

// Here the directory part is missing, not just the file, and DOS keeps the two apart as errors 3
// and 2.
TEST_F(Brvcc, MailFileInAMissingDirectoryIsDosErrorThree) {
  e2e::RunResult result = Run({"NODIR\\MAIL.TXT"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, "Runtime error 3: path not found: C:\\NODIR\\MAIL.TXT\r\n");
}

TEST_F(Brvcc, ImportFileThatCannotBeWrittenIsAccessDenied) {
  Write("MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA Q7BBB"}));
  Write("BRVCC.IN", "old\r\n\x1a");
  c.MakeReadOnly("BRVCC.IN");
  e2e::RunResult result = Run({"MAIL.TXT"});
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err, "Runtime error 5: access denied: C:\\BRVCC.IN\r\n");
  // The old end-of-file mark must still be there: a refused append may not have shortened the file
  // first.
  EXPECT_EQ(ImportFile(), "old\r\n\x1a");
}

TEST_F(Brvcc, AFileSizeLimitIsADiskFullThatLeavesTheLastWholeCopy) {
  // These 1000 bytes leave 80 below the limit of 1080. The first copy ends at 1047 and the second
  // would end at 1094, so whatever was written of it has to be taken back to 1047.
  const std::string earlier(1000, 'x');
  Write("BRVCC.IN", earlier);
  Write("MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA Q7BBB"}));
  // The first copy (47 bytes) fits below the limit, the second does not.
  e2e::RunResult result =
      c.Run(e2e::TestBinDir() + "/limit_file_size", {.args = {"1080", e2e::BinDir() + "/brvcc", "MAIL.TXT"}});
  EXPECT_EQ(result.exitCode, 39);
  EXPECT_EQ(result.err, "Runtime error 39: disk full: C:\\BRVCC.IN\r\n");
  EXPECT_EQ(ImportFile(), earlier + Copy("SP Q7AAA < Q7ZZZ", {"Title"}, {"     Q7AAA"}));
}

// A directory in the place of the import file gives the same error 5 as a read-only file.
TEST_F(Brvcc, ImportFileThatIsADirectoryIsAccessDenied) {
  Write("MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}));
  c.MakeDirs({"BRVCC.IN"});
  e2e::RunResult result = Run({"MAIL.TXT"});
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err, "Runtime error 5: access denied: C:\\BRVCC.IN\r\n");
}

}  // namespace
