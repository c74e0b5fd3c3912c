/*
 * Checks reading lines from a file through a BlockReader, which refills a buffer of its own. A
 * test writes the file with Put, opens it, calls ReadBlockLine until it returns false, and closes
 * it. True means that a line feed ended the line; false comes with the last text of the file,
 * which may be empty but still counts. At most 255 characters of a line are kept.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/blockline.h"
#include "tests/dos/fixture.h"

namespace common {

namespace {

using Lines = std::vector<std::pair<std::string, bool>>;

class BlockLineTest : public DosDrive {
 protected:
  // The line is stored before the result is tested, because the last text arrives together with
  // false. Even an empty file therefore gives one entry.
  Lines ReadAll(const std::string& bytes) {
    Put("IN.TXT", bytes);
    BlockReader reader;
    EXPECT_EQ(OpenBlockFile(reader, "IN.TXT"), 0);
    Lines lines;
    std::string line;
    bool more;
    do {
      more = ReadBlockLine(reader, line);
      lines.emplace_back(line, more);
    } while (more);
    CloseBlockFile(reader);
    return lines;
  }
};

// A file that ends with a line feed gives one more, empty entry. CR is dropped wherever it stands,
// and Ctrl-Z is ordinary text.
TEST_F(BlockLineTest, LineEndsAndTheLastLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF then unended", "A\r\nB", {{"A", true}, {"B", false}}},
      {"ends with CR LF", "A\r\n", {{"A", true}, {"", false}}},
      {"empty file", "", {{"", false}}},
      {"one byte", "X", {{"X", false}}},
      {"CR in the middle dropped", "a\rb\nc", {{"ab", true}, {"c", false}}},
      {"LF alone", "a\n\nb\n", {{"a", true}, {"", true}, {"b", true}, {"", false}}},
      {"Ctrl-Z stays", "a\r\n\x1A", {{"a", true}, {"\x1A", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
}

TEST_F(BlockLineTest, LinesCrossBlockBoundaries) {
  // A line feed at byte 1023 of the first block: the next line starts at byte 1024.
  std::string first(1022, 'a');
  // The line written is just 255 characters long, so it is compared whole; a byte lost or repeated
  // at its start would show against "bc".
  std::string second = "bc" + std::string(1500, 'd');
  Lines lines = ReadAll(first + "\n" + second.substr(0, 255) + "\n" + "tail");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first.size(), 255u);
  EXPECT_EQ(lines[1].first, second.substr(0, 255));
  EXPECT_EQ(lines[2], (std::pair<std::string, bool>{"tail", false}));
}

// The 45 characters beyond 255 are skipped up to the line feed and do not turn up as a line of
// their own.
TEST_F(BlockLineTest, LongLinesKeep255AndTheNextLineIsIntact) {
  std::string bytes(300, 'x');
  bytes += "\nnext\n";
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>('a' + i % 26);
  Lines lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, std::string(255, 'x'));
  EXPECT_EQ(lines[1], (std::pair<std::string, bool>{"next", true}));
  EXPECT_EQ(lines[2].first.size(), 255u);
  EXPECT_EQ(lines[2].first.substr(0, 3), "abc");
}

// Breaks come after every 97 letters, below the limit of 255, so nothing is cut. A lost, repeated
// or swapped byte would disturb the run of 23 letters.
TEST_F(BlockLineTest, EveryByteOnceInOrder) {
  std::string bytes;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    char c = static_cast<char>('A' + i % 23);
    bytes += c;
    expected += c;
    if (i % 97 == 96) {
      bytes += "\r\n";
      expected += '|';
    }
  }
  std::string joined;
  for (const auto& [line, more] : ReadAll(bytes)) joined += line + (more ? "|" : "");
  EXPECT_EQ(joined, expected);
}

TEST_F(BlockLineTest, ThreeReadersReadThreeFilesAtOnce) {
  // Lines longer than a block, so that each reader refills its own buffer in turn.
  std::string a1(1500, 'a'), b1(2000, 'b');
  Put("A.TXT", a1 + "\r\nA2\r\n");
  Put("B.TXT", b1 + "\nB2");
  Put("IN.TXT", "own\r\n");
  BlockReader a, b, own;
  ASSERT_EQ(OpenBlockFile(a, "A.TXT"), 0);
  ASSERT_EQ(OpenBlockFile(b, "B.TXT"), 0);
  ASSERT_EQ(OpenBlockFile(own, "IN.TXT"), 0);
  // One string serves all three readers: each call replaces what the last one left.
  std::string line;
  EXPECT_TRUE(ReadBlockLine(a, line));
  EXPECT_EQ(line, std::string(255, 'a'));
  EXPECT_TRUE(ReadBlockLine(b, line));
  EXPECT_EQ(line, std::string(255, 'b'));
  EXPECT_TRUE(ReadBlockLine(own, line));
  EXPECT_EQ(line, "own");
  EXPECT_TRUE(ReadBlockLine(a, line));
  EXPECT_EQ(line, "A2");
  EXPECT_FALSE(ReadBlockLine(b, line));
  EXPECT_EQ(line, "B2");
  EXPECT_FALSE(ReadBlockLine(a, line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(ReadBlockLine(own, line));
  CloseBlockFile(a);
  CloseBlockFile(b);
  CloseBlockFile(own);
}

}  // namespace

}  // namespace common
