// The 64-byte "KAMBU.CFG" record.
#include <string>

#include <gtest/gtest.h>

#include "manager/config.h"

namespace manager {

namespace {

// Pads with zero bytes to the full 64, so a test spells out only the leading bytes and every field
// after them reads as length 0.
std::string Record(const std::string& bytes) {
  std::string record = bytes;
  record.resize(64, '\0');
  return record;
}

TEST(ConfigRecordTest, LaysOutTheFourFieldsAtTheirOffsets) {
  ManagerConfig config{"Q1XYZ", "Q6UVW", "C:\\SEND\\", "3600"};
  // Each field is a length byte followed by a fixed room: 1+7, 1+7, 1+40 and 1+6 bytes, 64 in all.
  // The explicit sizes keep the embedded zeros, which a plain literal would end at. "\x08" stands
  // apart from "C:" because C is a hex digit and would join the escape. The work directory's 9
  // bytes plus 32 zeros fill its 41.
  std::string expected = Record(std::string("\x05Q1XYZ\0\0", 8) + std::string("\x05Q6UVW\0\0", 8) +
                                std::string("\x08"
                                            "C:\\SEND\\",
                                            9) +
                                std::string(32, '\0') +
                                std::string("\x04"
                                            "3600",
                                            5));
  EXPECT_EQ(ConfigRecord(config), expected);
  ManagerConfig back = ConfigFromRecord(expected);
  EXPECT_EQ(back.call, "Q1XYZ");
  EXPECT_EQ(back.homeBbs, "Q6UVW");
  EXPECT_EQ(back.workDir, "C:\\SEND\\");
  EXPECT_EQ(back.maxLength, "3600");
}

TEST(ConfigRecordTest, FullFieldsFillTheirRoomExactly) {
  ManagerConfig config{"ABCDEFG", "HIJKLMN", std::string(40, 'W'), "123456"};
  std::string record = ConfigRecord(config);
  ASSERT_EQ(record.size(), 64u);
  EXPECT_EQ(record.substr(0, 8), "\x07"
                                 "ABCDEFG");
  EXPECT_EQ(record.substr(8, 8), "\x07"
                                 "HIJKLMN");
  // 0x28 is 40, the whole room, so the next field's length byte follows directly at offset 57.
  EXPECT_EQ(record.substr(16, 41), "\x28" + std::string(40, 'W'));
  EXPECT_EQ(record.substr(57, 7), "\x06"
                                  "123456");
}

TEST(ConfigRecordTest, BytesAfterATextAreIgnoredAndALengthBeyondTheRoomIsCut) {
  std::string record = Record("");
  record.replace(0, 8,
                 std::string("\x02"
                             "ABxxxxx",
                             8));  // stale bytes after the text
  // The length byte claims 255, yet reading must stop after 7 characters and not run on into
  // workDir at offset 16.
  record[8] = '\xFF';              // longer than the 7 of homeBbs
  record.replace(9, 7, "HOMEBBS");
  ManagerConfig config = ConfigFromRecord(record);
  EXPECT_EQ(config.call, "AB");
  EXPECT_EQ(config.homeBbs, "HOMEBBS");
  EXPECT_EQ(config.workDir, "");
  EXPECT_EQ(config.maxLength, "");
}

// A field is cut where the record ends, and fields beyond the end come back empty. In the fourth
// case workDir claims 40 characters but only "C:" is there; the last case stops at 57, just before
// the length byte of maxLength.
TEST(ConfigRecordTest, AShortRecordGivesWhatItHolds) {
  struct Case {
    std::string record;
    ManagerConfig config;
  } cases[] = {
      {"", {"", "", "", ""}},
      {std::string("\x05Q1X", 4), {"Q1X", "", "", ""}},  // a length beyond the end
      {std::string("\x05Q1XYZ\0\0\x05", 9), {"Q1XYZ", "", "", ""}},
      {std::string("\x05Q1XYZ\0\0\x05Q6UVW\0\0\x28"
                   "C:",
                   19),
       {"Q1XYZ", "Q6UVW", "C:", ""}},
      {Record(std::string("\x05Q1XYZ\0\0", 8)).substr(0, 57), {"Q1XYZ", "", "", ""}},
  };
  for (const Case& c : cases) {
    ManagerConfig config = ConfigFromRecord(c.record);
    // The record size identifies the failing case, as it differs in each.
    EXPECT_EQ(config.call, c.config.call) << c.record.size();
    EXPECT_EQ(config.homeBbs, c.config.homeBbs) << c.record.size();
    EXPECT_EQ(config.workDir, c.config.workDir) << c.record.size();
    EXPECT_EQ(config.maxLength, c.config.maxLength) << c.record.size();
  }
}

}  // namespace

}  // namespace manager
