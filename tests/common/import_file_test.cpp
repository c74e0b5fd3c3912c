/*
 * Covers appending to the import file and the two checks on text: one for lines that would end or
 * cut a message, one for control characters. The append tests prepare BRAVLIN.IN on the fixture's
 * drive, call AppendToImportFile and compare the bytes left behind. The disk-full test lowers the
 * file size limit of its process, so that step runs in the child of an exit test and later tests
 * keep their own limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "common/import_file.h"
#include "platform/dos/error.h"
#include "tests/dos/fixture.h"
#include "tests/support/end_mark_cases.h"

namespace common {

namespace {

using ImportFileTest = DosDrive;

TEST_F(ImportFileTest, AppendsAfterTheTextAndBeforeNoEndOfFileMark) {
  for (const e2e::EndMarkCase& c : e2e::EndMarkCases()) {
    // Clears what the previous case left, so that a case without a file makes the append create
    // it.
    std::remove((drive.Host("BRAVLIN.IN")).c_str());
    if (c.exists) Put("BRAVLIN.IN", c.before);
    AppendToImportFile("\\BRAVLIN.IN", "NEW\r\n");
    EXPECT_EQ(drive.Read("BRAVLIN.IN"), c.kept + "NEW\r\n") << c.what;
  }
}

TEST(FitsImportMessage, NoLineOfOutsideTextMayEndOrCutTheMessage) {
  for (const char* line : {"", "text", "a /EX inside", " /EX", "/E", "\ttab and \x7F", "#"}) {
    EXPECT_TRUE(FitsImportMessage(line)) << line;
  }
  // The explicit lengths keep the NUL bytes in the strings.
  for (const std::string& line : {std::string("/EX"), std::string("/EXAMPLE"), std::string("/ex"),
                                  std::string("/Example.zip"), std::string("a\0b", 3), std::string("\0", 1),
                                  std::string("a\rb"), std::string("ends in\r"), std::string("mark\x1A")}) {
    EXPECT_FALSE(FitsImportMessage(line)) << line;
  }
}

TEST(HoldsControlCharacter, AnyByteBelowABlankAndDelete) {
  // Bytes from 0x80 up are text; comparing them as signed characters would put them below the
  // blank.
  for (const char* text : {"", "Q1ABC", "BBS.REGION [City]", "\x80\xFF code page"}) {
    EXPECT_FALSE(HoldsControlCharacter(text)) << text;
  }
  for (const std::string& text : {std::string("Q1\0A", 4), std::string("\x1A"), std::string("a\tb"),
                                  std::string("a\rb"), std::string("a\x7F"), std::string("\x1F")}) {
    EXPECT_TRUE(HoldsControlCharacter(text)) << text;
  }
}

// Appends with room left on the "disk" (the file size limit) for only a part of the text.
void AppendWithRoomFor(uint64_t room, const std::string& text) {
  // With the signal ignored, a write past the limit fails with an error instead of killing the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = room;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  AppendToImportFile("\\BRAVLIN.IN", text);
}

// A disk that fills during the write: the file ends with its last whole message, and the
// program stops with "disk full".
TEST_F(ImportFileTest, AMessageThatDoesNotFitLeavesNoPartBehind) {
  const std::string old = "#\r\nOLD MESSAGE\r\n/EX\r\n";
  Put("BRAVLIN.IN", old + "\x1A");
  std::string message = "#\r\n" + std::string(500, 'm') + "\r\n/EX\r\n";
  // The limit is 21 + 100 = 121 bytes and the message takes 510.
  EXPECT_EXIT(AppendWithRoomFor(old.size() + 100, message), ::testing::ExitedWithCode(dos::kDiskFull),
              "Runtime error 39: disk full");
  EXPECT_EQ(drive.Read("BRAVLIN.IN"), old);
}

}  // namespace

}  // namespace common
