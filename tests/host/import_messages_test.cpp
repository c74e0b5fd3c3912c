// Splitting a host import file into messages, telling routed ones from local ones, and the
// route line the host adds.
#include "platform/host/import_messages.h"

#include <gtest/gtest.h>

#include "platform/host/forward.h"

namespace host {

namespace {

TEST(ImportMessages, SplitsBlocks) {
  // The third message has no # before it, so a header must also be recognised right after /EX. The
  // last line is the DOS end-of-file character, which must not become a fourth message.
  const std::vector<std::string> lines = {
      "#",
      "SP Q1B @ BBSB < Q1A",
      "(7+) DEMO.P01 [1/2]",
      " go_7+. 001 of 002",
      "",
      "body",
      "/EX",
      "#",
      "SP Q1A < KAMBU",
      "Kambu Report.",
      "/EX",
      "SP X < Y",
      "no marker line before me",
      "/EX",
      "\x1A",
  };
  std::vector<ImportMessage> messages = SplitImportMessages(lines);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].header, "SP Q1B @ BBSB < Q1A");
  EXPECT_EQ(messages[0].title, "(7+) DEMO.P01 [1/2]");
  // A blank line inside a message belongs to its body and is kept.
  EXPECT_EQ(messages[0].body, (std::vector<std::string>{" go_7+. 001 of 002", "", "body"}));
  EXPECT_EQ(messages[1].title, "Kambu Report.");
  EXPECT_TRUE(messages[1].body.empty());
  EXPECT_EQ(messages[2].title, "no marker line before me");
}

TEST(ImportMessages, KeepsAMessageTheFileEndsInside) {
  // Without a closing /EX the lines read so far still count as a message, so a cut-off file loses
  // nothing.
  std::vector<ImportMessage> messages = SplitImportMessages({"#", "SP Q1B @ BBSB < Q1A", "TITLE", "line"});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].body, std::vector<std::string>{"line"});
  EXPECT_TRUE(SplitImportMessages({"#", "", "\x1A"}).empty());
}

TEST(ImportMessages, RoutedOrLocal) {
  struct Case {
    const char* header;
    bool routed;
  };
  // Only an @ before the < makes a message routed: X@Y after it belongs to the sender. The sender
  // itself may be missing.
  for (const Case& c :
       {Case{"SP Q1B @ BBSB < Q1A", true}, Case{"SP AUTO7P @ WW < CALL", true}, Case{"SP Q1A < KAMBU", false},
        Case{"SP Q1A < X@Y", false}, Case{"SP X @ Y", true}, Case{"SP X", false}}) {
    ImportMessage message;
    message.header = c.header;
    EXPECT_EQ(IsRoutedMessage(message), c.routed) << c.header;
  }
}

TEST(ImportMessages, RouteLine) {
  dos::DateTime when;
  when.year = 2026;
  when.month = 1;
  when.day = 2;
  when.hour = 3;
  when.minute = 4;
  // Each date and time field takes two digits, so 2026 gives 26 and 3 gives 03, and the number 7
  // is padded to 0007.
  EXPECT_EQ(RouteLine("BBSA.REGION", when, 7), "R:260102/0304Z @:BBSA.REGION #:0007");
}

}  // namespace

}  // namespace host
