// The two readers of text files cut to a field's length: one CR before the LF dropped, the
// cut, and the end-of-file mark that ends the text for ReadTextLineToMark only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_file_line.h"
#include "tests/dos/fixture.h"

namespace common {

namespace {

using Lines = std::vector<std::string>;

class TextFileLineTest : public DosDrive {
 protected:
  // Every line the reader delivers, cut to 5 characters.
  Lines ReadAll(const std::string& bytes, bool toMark) {
    Put("IN.TXT", bytes);
    dos::DosFile file;
    EXPECT_EQ(dos::OpenFile("IN.TXT", dos::OpenMode::Read, file), 0);
    Lines lines;
    std::string line;
    while (toMark ? ReadTextLineToMark(file, line, 5) : ReadTextLine(file, line, 5)) lines.push_back(line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(dos::CloseFile(file), 0);
    return lines;
  }
};

TEST_F(TextFileLineTest, LineEndsCutsAndTheEndOfFileMark) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;        // ReadTextLine
    Lines linesToMark;  // ReadTextLineToMark
  } cases[] = {
      {"CR LF, LF and an unended last line", "A\r\nB\nC", {"A", "B", "C"}, {"A", "B", "C"}},
      {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}, {"a\rb"}},
      {"cut to the field, the rest of the line skipped", "123456789\r\nnext\r\n", {"12345", "next"}, {"12345", "next"}},
      {"a mark inside a line",
       "ab\x1A"
       "cd\r\nmore\r\n",
       {"ab\x1A"
        "cd",
        "more"},
       {"ab"}},
      {"a mark that starts a line",
       "a\r\n\x1A"
       "b\r\n",
       {"a", "\x1A"
             "b"},
       {"a"}},
      {"a mark past the cut still ends the text", "123456\x1A\r\nmore\r\n", {"12345", "more"}, {"12345"}},
      {"empty file", "", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes, false), c.lines) << c.what;
    EXPECT_EQ(ReadAll(c.bytes, true), c.linesToMark) << c.what;
  }
}

}  // namespace

}  // namespace common
