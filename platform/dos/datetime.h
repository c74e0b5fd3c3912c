// The DOS clock and the packed date-time of directory entries.
#pragma once

#include <cstdint>

namespace dos {

struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  int dayOfWeek = 2;  // 0 is Sunday; 1 January 1980 was a Tuesday
};

// The current local date and time; DOS_CLOCK=YYYY-MM-DDTHH:MM:SS fixes it for the whole run
// (a setting that is no date and time from 1980 to 2107 is not taken).
DateTime GetDateTime();

// DOS packed date-time: date in the high word ((year-1980)<<9 | month<<5 | day), time in the
// low word (hour<<11 | minute<<5 | second/2). Before 1980: 1 January 1980, 00:00:00; after
// 2107: its last stamp.
uint32_t PackDateTime(const DateTime& time);
DateTime UnpackDateTime(uint32_t packed);

// Host seconds since the epoch as a packed local date-time, and back.
uint32_t PackHostTime(int64_t seconds);
int64_t HostTimeFromPacked(uint32_t packed);

}  // namespace dos
