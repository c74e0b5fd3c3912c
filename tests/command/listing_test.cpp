// The columns of a listing: thousands separators, dates, 12-hour times, count lines.
#include <gtest/gtest.h>

#include "platform/command/listing.h"
#include "platform/dos/datetime.h"

namespace {

// Packs the five parts that the date and time columns can show; any other field keeps its default.
uint32_t Stamp(int year, int month, int day, int hour, int minute) {
  return dos::PackDateTime({.year = year, .month = month, .day = day, .hour = hour, .minute = minute});
}

TEST(Listing, ThousandsSeparators) {
  EXPECT_EQ(command::ThousandsText(0), "0");
  EXPECT_EQ(command::ThousandsText(999), "999");
  EXPECT_EQ(command::ThousandsText(1000), "1,000");
  EXPECT_EQ(command::ThousandsText(54645), "54,645");
  EXPECT_EQ(command::ThousandsText(1234567890), "1,234,567,890");
}

// Hours 0 and 12 both print as 12, told apart by "a" and "p", and 22 becomes 10p. A one-digit hour
// gets a blank in front, so the column stays six characters wide, while the year keeps its last
// two digits.
TEST(Listing, DatesAndTwelveHourTimes) {
  EXPECT_EQ(command::DateColumn(Stamp(1994, 5, 31, 6, 22)), "05-31-94");
  EXPECT_EQ(command::DateColumn(Stamp(2026, 1, 2, 3, 4)), "01-02-26");
  EXPECT_EQ(command::TimeColumn(Stamp(1994, 5, 31, 6, 22)), " 6:22a");
  EXPECT_EQ(command::TimeColumn(Stamp(1994, 5, 31, 0, 5)), "12:05a");
  EXPECT_EQ(command::TimeColumn(Stamp(1994, 5, 31, 12, 0)), "12:00p");
  EXPECT_EQ(command::TimeColumn(Stamp(1994, 5, 31, 22, 59)), "10:59p");
}

TEST(Listing, CountLines) {
  // The byte figures of this line and the next both end at column 32, so the totals stand under
  // each other.
  EXPECT_EQ(command::FileCountLine(3, 54768), "        3 file(s)         54,768 bytes");
  EXPECT_EQ(command::BytesFreeLine(12345678), "                      12,345,678 bytes free");
  EXPECT_EQ(command::CopiedLine(1), "        1 file(s) copied");
  // A width below the text's length leaves the text whole.
  EXPECT_EQ(command::PadLeft("abc", 2), "abc");
  EXPECT_EQ(command::PadRight("ab", 4), "ab  ");
}

}  // namespace
