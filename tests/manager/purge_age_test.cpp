// The purge's age test on packed date-times, and reading its age limit.
#include "manager/packed_age.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/datetime.h"

namespace manager {

namespace {

// The packed value has the date word above the time word. The date word is (year - 1980) * 512 +
// month * 32 + day, and the time counts seconds in steps of two, so 12:00:00 and 12:00:01 pack
// alike.
uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
  dos::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return dos::PackDateTime(t);
}

struct AgeCase {
  const char* what;
  uint32_t now;
  uint32_t stamp;
  // Counted in steps of the date word, which match calendar days only within one month. A negative
  // limit reaches files stamped after now.
  int16_t limit;
  // True when now less stamp is more than limit * 65536. An equal difference is not old, so
  // several cases come in pairs one step apart.
  bool old;
};

TEST(PurgeAge, PackedComparison) {
  const uint32_t stamp10 = Packed(1995, 3, 10, 12, 0, 0);
  // 31 January has the date word part 1 * 32 + 31 = 63 and 1 February 2 * 32 + 1 = 65, so one day
  // counts 2.
  const uint32_t jan31 = Packed(1995, 1, 31, 12, 0, 0);
  // 2 * 32 + 28 = 92, and 1 March is 3 * 32 + 1 = 97: a count of 5.
  const uint32_t feb28 = Packed(1995, 2, 28, 12, 0, 0);
  // 12 * 32 + 31 = 415, and 1 January of the next year is 512 + 32 + 1 = 545: a count of 130.
  const uint32_t dec31 = Packed(1995, 12, 31, 12, 0, 0);
  const std::vector<AgeCase> cases = {
      {"three days to the second", Packed(1995, 3, 13, 12, 0, 0), stamp10, 3, false},
      {"three days and one step", Packed(1995, 3, 13, 12, 0, 2), stamp10, 3, true},
      {"an odd second is the same step", Packed(1995, 3, 13, 12, 0, 1), stamp10, 3, false},
      {"two days", Packed(1995, 3, 12, 23, 59, 58), stamp10, 3, false},
      {"four days, earlier in the day", Packed(1995, 3, 14, 0, 0, 0), stamp10, 3, true},
      {"after a month of 31 days 1st counts 2", Packed(1995, 2, 1, 12, 0, 2), jan31, 1, true},
      {"31 January to 2 February at 12:00:02", Packed(1995, 2, 2, 12, 0, 2), jan31, 3, true},
      {"31 January to 2 February at 12:00:00", Packed(1995, 2, 2, 12, 0, 0), jan31, 3, false},
      {"after February of 28 days 1 March counts 5", Packed(1995, 3, 1, 12, 0, 0), feb28, 4, true},
      {"after February of 28 days, not more than 5", Packed(1995, 3, 1, 12, 0, 0), feb28, 5, false},
      {"1 March counts 5, and one step more", Packed(1995, 3, 1, 12, 0, 2), feb28, 5, true},
      {"the year end counts 130", Packed(1996, 1, 1, 12, 0, 0), dec31, 129, true},
      {"the year end, not more than 130", Packed(1996, 1, 1, 12, 0, 0), dec31, 130, false},
      {"the year end counts 130, and one step more", Packed(1996, 1, 1, 12, 0, 2), dec31, 130, true},
      {"N = 0, one step older", Packed(1995, 3, 10, 12, 0, 2), stamp10, 0, true},
      {"N = 0, the same packed value", stamp10, stamp10, 0, false},
      {"N = 0, stamped later", Packed(1995, 3, 10, 11, 0, 0), stamp10, 0, false},
      {"N = -1, stamped later on the same day", Packed(1995, 3, 10, 0, 0, 0), stamp10, -1, true},
      {"N = -1, stamped a day later at the same time", Packed(1995, 3, 9, 12, 0, 0), stamp10, -1, false},
      {"N = -1, stamped a day later but earlier in the day", Packed(1995, 3, 9, 12, 0, 2), stamp10, -1, true},
      {"N = 3, stamped later", Packed(1995, 3, 1, 0, 0, 0), stamp10, 3, false},
      {"the largest limit", Packed(2107, 12, 31, 23, 59, 58), Packed(1980, 1, 1, 0, 0, 0), 32767, false},
  };
  for (const AgeCase& c : cases) EXPECT_EQ(OlderThanLimit(c.now, c.stamp, c.limit), c.old) << c.what;
}

TEST(PurgeAge, SignedDifferenceWraps) {
  // More than 64 years apart the 32-bit difference changes its sign, as the packed test does.
  const uint32_t late = Packed(2050, 1, 1, 0, 0, 0);
  const uint32_t early = Packed(1985, 1, 1, 0, 0, 0);
  // 65 years are 65 * 512 = 33280 date steps, past the 32767 a signed value holds. They wrap to
  // -32256, so the old stamp seems to lie in the future.
  EXPECT_FALSE(OlderThanLimit(late, early, 3));
  // The other way round the difference wraps to +32256 steps, so a stamp 65 years ahead counts as
  // old.
  EXPECT_TRUE(OlderThanLimit(early, late, 3));
}

TEST(PurgeAge, AgeLimits) {
  struct LimitCase {
    std::string text;
    bool ok;
    int16_t value;
  };
  // Both ends of the 16-bit range are accepted and the next number beyond each is refused, as is
  // text with anything after the digits.
  const std::vector<LimitCase> cases = {
      {"3", true, 3},           {"0", true, 0},      {"-1", true, -1},          {"+7", true, 7}, {"32767", true, 32767},
      {"-32768", true, -32768}, {"32768", false, 0}, {"-32769", false, 0},      {"", false, 0},  {"abc", false, 0},
      {"3X", false, 0},         {"-", false, 0},     {"99999999999", false, 0},
  };
  for (const LimitCase& c : cases) {
    // A value that no case expects, so an accepted text that left limit unset would show up.
    int16_t limit = 1234;
    EXPECT_EQ(ReadAgeLimit(c.text, true, limit), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(limit, c.value) << c.text;
    }
  }
}

// Release 1.7a stores the limit without a range check: modulo 65536, as a signed 16-bit number.
TEST(PurgeAge, AgeLimitsWithoutTheRangeCheck) {
  struct LimitCase {
    std::string text;
    bool ok;
    int16_t value;
  };
  // 70000 - 65536 gives 4464, and 32768 turns into -32768. Dropping the range check does not admit
  // everything: 99999999999, which is too large for 32 bits as well, is still refused.
  const std::vector<LimitCase> cases = {
      {"3", true, 3},     {"70000", true, 4464},     {"-70000", true, -4464}, {"32768", true, -32768},
      {"65536", true, 0}, {"65535", true, -1},       {"-32769", true, 32767}, {"", false, 0},
      {"abc", false, 0},  {"99999999999", false, 0},
  };
  for (const LimitCase& c : cases) {
    int16_t limit = 1234;
    EXPECT_EQ(ReadAgeLimit(c.text, false, limit), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(limit, c.value) << c.text;
    }
  }
}

}  // namespace

}  // namespace manager
