// The stored credit text and its unscrambling.
#include <string>

#include <gtest/gtest.h>

#include "manager/banner.h"

namespace manager {

namespace {

TEST(CreditTest, StoredCreditUnscramblesToTheReadableCredit) {
  std::string credit = StoredCredit();
  EXPECT_EQ(credit.find("BRAVLIN"), std::string::npos) << "the credit is not stored readable";
  // Works in place, so the string checked above is overwritten by its readable form.
  UnscrambleCredit(credit);
  EXPECT_EQ(credit, "Q9HLP and the BRAVLIN helpers");
}

// Both ends of each range are checked, as the amount subtracted differs: 0x80 - 0x3F gives 'A',
// while 0xA0 - 0x52 gives 'N'. 0x8D lies just past the first range and must stay unchanged.
TEST(CreditTest, EachOfTheSixRangesHasItsOwnAmountAndOtherBytesStay) {
  struct {
    unsigned char stored;
    char readable;
  } cases[] = {
      {0x80, 'A'}, {0x8C, 'M'}, {0xA0, 'N'}, {0xAC, 'Z'}, {0xC0, 'a'},    {0xCC, 'm'}, {0xE0, 'n'},    {0xEC, 'z'},
      {0xF0, '0'}, {0xF9, '9'}, {0xB0, ' '}, {0xBF, '/'}, {0x8D, '\x8D'}, {0x41, 'A'}, {0xFF, '\xFF'}, {0x00, '\0'},
  };
  for (const auto& c : cases) {
    std::string text(1, static_cast<char>(c.stored));
    UnscrambleCredit(text);
    EXPECT_EQ(text, std::string(1, c.readable)) << "stored byte " << static_cast<int>(c.stored);
  }
}

// The banner takes the credit from the run state as it stands, so a plain "X" appears unaltered.
TEST(CreditTest, BannerLineEndsWithTheCredit) {
  RunState run;
  run.credit = "X";
  EXPECT_EQ(BannerLine(run), "7Plus manager for BRAVLIN v2.7 by X");
}

}  // namespace

}  // namespace manager
