// The copy-list manager's text rules, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copylist/cc_word.h"
#include "copylist/copy_writer.h"
#include "copylist/header.h"
#include "copylist/line_store.h"
#include "copylist/recipient_text.h"

namespace copylist {

namespace {

using Texts = std::vector<std::string>;

// Later "@" characters stay in the second part. Without any "@" the whole text counts as the part
// before it.
TEST(TextAroundAt, SplitsAtTheFirstAt) {
  struct Case {
    std::string text, before, after;
  };
  const Case cases[] = {
      {"Q7AAA@Q7CCC", "Q7AAA", "Q7CCC"},
      {"Q7AAA", "Q7AAA", ""},
      {"Q7AAA@", "Q7AAA", ""},
      {"@Q7CCC", "", "Q7CCC"},
      {"Q7AAA@Q7CCC.EU@X", "Q7AAA", "Q7CCC.EU@X"},
      {"@", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBeforeAt(c.text), c.before) << c.text;
    EXPECT_EQ(TextAfterAt(c.text), c.after) << c.text;
  }
}

// The result begins with a blank and sets blanks around the "@", the form that Destinations and
// CcTrailer take. A word with nothing before its "@" gives no recipient.
TEST(ExpandCcWord, WordsWithAnAtNeedNoFile) {
  struct Case {
    std::string word, recipientText;
  };
  const Case cases[] = {
      {"Q7BBB@Q7CCC", " Q7BBB @ Q7CCC"},           {"Q7AAA@", " Q7AAA"}, {"@Q7CCC", ""}, {"@", ""},
      {"Q7AAA@Q7CCC.EU@X", " Q7AAA @ Q7CCC.EU@X"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCcWord(c.word), c.recipientText) << c.word;
}

// An "@" joins the word before it with the word after it, and both are then used up. In " Q7AAA
// Q7BBB @ Q7CCC @ Q7DDD" the second "@" finds no call left to join, so Q7DDD stands alone.
TEST(Destinations, PairsCallAndRouteAroundAnAt) {
  struct Case {
    std::string recipientText;
    Texts destinations;
  };
  const Case cases[] = {
      {"", {}},
      {" Q7DDD Q7EEE", {"Q7DDD", "Q7EEE"}},
      {" Q7BBB @ Q7CCC", {"Q7BBB @ Q7CCC"}},
      {" Q7AAA Q7BBB Q7CCC", {"Q7AAA", "Q7BBB", "Q7CCC"}},
      {"   Q7AAA   @   Q7CCC  ", {"Q7AAA @ Q7CCC"}},
      {" Q7AAA @ Q7CCC Q7DDD", {"Q7AAA @ Q7CCC", "Q7DDD"}},
      {" @ Q7CCC", {"Q7CCC"}},
      {" Q7AAA @", {"Q7AAA"}},
      {" @", {}},
      {" Q7AAA Q7BBB @ Q7CCC @ Q7DDD", {"Q7AAA", "Q7BBB @ Q7CCC", "Q7DDD"}},
      {" #Q7FFF", {"#Q7FFF"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Destinations(c.recipientText), c.destinations) << c.recipientText;
}

// The length is checked with the blank before each word included. A blank and 59 X make 60, so Y
// still joins the line; with 60 X the buffer holds 61 and Y starts the next one. Four blanks are
// put before the buffer, whose own leading blank makes the indent five.
TEST(CcTrailer, BreaksAfterMoreThanSixtyCharacters) {
  // Nine words of six characters fill 63 characters, the first buffer longer than 60.
  const std::string nine = " Q7A001 Q7A002 Q7A003 Q7A004 Q7A005 Q7A006 Q7A007 Q7A008 Q7A009";
  struct Case {
    std::string recipientText;
    Texts lines;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {" Q7DDD Q7EEE", {"     Q7DDD Q7EEE"}},
      {" Q7BBB @ Q7CCC", {"     Q7BBB @ Q7CCC"}},
      {nine, {"    " + nine}},
      {nine + " Q7A010", {"    " + nine, "     Q7A010"}},
      // Exactly 60 characters stay in the buffer.
      {" " + std::string(59, 'X'), {"     " + std::string(59, 'X')}},
      {" " + std::string(59, 'X') + " Y", {"     " + std::string(59, 'X') + " Y"}},
      {" " + std::string(60, 'X') + " Y", {"     " + std::string(60, 'X'), "     Y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CcTrailer(c.recipientText), c.lines) << c.recipientText;
}

// Acceptance depends on the two words alone. A header without a sender is accepted and leaves the
// sender empty.
TEST(ParseHeader, NeedsTwoWordsAndTakesTheWordAfterTheLastLessThan) {
  struct Case {
    std::string header;
    bool accepted;
    std::string sender;
  };
  const Case cases[] = {
      {"SP ALL @ WW < Q7AAA", true, "Q7AAA"},
      {"SB ALL < Q7AAA", true, "Q7AAA"},
      {"SP ALL", true, ""},
      {"SP ALL <", true, ""},
      {"SP ALL < Q7AAA < Q7BBB", true, "Q7BBB"},
      {"SP ALL @ < Q7AAA", true, ""},  // "@" takes the next word as its route
      {"SP ALL Q7AAA", true, ""},
      {"  SP   ALL   <   Q7AAA  ", true, "Q7AAA"},
      {"SP < Q7AAA", true, ""},  // the "<" is the addressee here
      {"SP", false, ""},
      {"", false, ""},
      {"   ", false, ""},
  };
  for (const Case& c : cases) {
    // Starting from "old" shows that the sender is cleared even when the header is refused.
    std::string sender = "old";
    EXPECT_EQ(ParseHeader(c.header, sender), c.accepted) << c.header;
    EXPECT_EQ(sender, c.sender) << c.header;
  }
}

TEST(LineStore, KeepsLinesInOrderCutToEightyCharacters) {
  LineStore store;
  AddLine(store, "Title");
  AddLine(store, "");
  AddLine(store, std::string(100, 'A'));
  LineCursor cursor;
  std::string text;
  Texts walked;
  while (NextLine(store, cursor, text)) walked.push_back(text);
  EXPECT_EQ(walked, (Texts{"Title", "", std::string(80, 'A')}));
  // The call that finds no further line also empties the text, so the last line does not linger in
  // it.
  EXPECT_EQ(text, "");
  LineStore empty;
  LineCursor fresh;
  EXPECT_FALSE(NextLine(empty, fresh, text));
}

TEST(CopyMessage, HeaderLinesCcTrailerAndEnd) {
  LineStore store;
  AddLine(store, "Title");
  AddLine(store, "text");
  EXPECT_EQ(CopyMessage("Q7BBB @ Q7CCC", "Q7AAA", store, {"     Q7BBB @ Q7CCC"}),
            "SP Q7BBB @ Q7CCC < Q7AAA\r\nTitle\r\ntext\r\nCC:\r\n     Q7BBB @ Q7CCC\r\n/EX\r\n");
  // Without a sender the header keeps the blank after "<", and without a trailer the "CC:" line is
  // still written.
  EXPECT_EQ(CopyMessage("Q7BBB", "", LineStore{}, {}), "SP Q7BBB < \r\nCC:\r\n/EX\r\n");
}

}  // namespace

}  // namespace copylist
