// What counts as a caller's call, and how typed bytes become lines.
#include "platform/host/caller.h"

#include <gtest/gtest.h>

#include "platform/host/line_input.h"

namespace host {

namespace {

TEST(Caller, ACallIsLettersAndDigitsAndAnSsid) {
  for (const char* call : {"Q1ABC", "q1abc-12", "DL1ABC-0", "Q1A-15", "9A1AA", "K1A"}) {
    EXPECT_TRUE(IsCall(call)) << call;
  }
  for (const char* none :
       {"", "Q1", "QABCDE", "Q1ABCDE", "Q1ABC-", "Q1ABC-16", "Q1ABC-01", "Q1ABC-1-2", "Q1 ABC", "Q1ABC\t", "Q1/ABC",
        "Q1\xC4"
        "BC",
        "-12"}) {
    EXPECT_FALSE(IsCall(none)) << none;
  }
}

std::vector<std::string> Lines(LineInput& input, const std::string& bytes) {
  TypedLines typed;
  TakeTyped(input, bytes, typed);
  std::vector<std::string> lines;
  for (const TypedLine& line : typed) lines.push_back(line.dropped ? "<dropped>" : line.text);
  return lines;
}

// A CR LF or CR NUL split between two arrivals is still one line end; a UTF-8 character is
// taken back whole; the echo follows what the line holds.
TEST(LineInput, EndsSplitAcrossArrivalsAndEchoedEditing) {
  LineInput input;
  input.charset = dos::Charset::kUtf8;
  input.telnet = true;
  EXPECT_EQ(Lines(input, "\xFF\xFD\x01"), std::vector<std::string>{});  // DO ECHO
  EXPECT_TRUE(input.echoing);
  EXPECT_EQ(input.toSend, "");
  EXPECT_EQ(Lines(input, "caf\xC3\xA9\x7F"
                         "e\r"),
            std::vector<std::string>{"cafe"});
  EXPECT_EQ(Lines(input, std::string("\0x\r", 3)), std::vector<std::string>{"x"});
  EXPECT_EQ(Lines(input, "\n\ny\x03"), (std::vector<std::string>{"", "<dropped>"}));
  EXPECT_EQ(input.toSend, "caf\xC3\xA9\b \be\r\nx\r\n\r\ny^C\r\n");
  input.toSend.clear();
  EXPECT_EQ(Lines(input, "\xFF\xFF\r"), std::vector<std::string>{"\xFF"});
  EXPECT_EQ(input.toSend, "\xFF\xFF\r\n");  // the byte 255 echoed as telnet data
  input.toSend.clear();
  EXPECT_EQ(Lines(input, "\xFF\xFB\x1F\xFF\xFE\x01\xFF\xFF\r"), std::vector<std::string>{"\xFF"});
  EXPECT_EQ(input.toSend, "\xFF\xFE\x1F\xFF\xFC\x01");  // DONT NAWS, WONT ECHO; no echo from then on
  EXPECT_EQ(Lines(input, std::string(kLongestTypedLine + 5, 'a') + "\n")[0].size(), kLongestTypedLine);
}

}  // namespace

}  // namespace host
