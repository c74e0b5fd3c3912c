/*
 * Converts a moment between host seconds, DateTime fields and the packed 32-bit DOS stamp. Host
 * seconds go through localtime_r and FromTm into PackDateTime; the way back goes through
 * UnpackDateTime and mktime, so both directions use the host's local time zone. The current time
 * comes from DOS_CLOCK when that holds a valid date and time, and from the host clock otherwise.
 * No state is kept between calls.
 */
#include "platform/dos/datetime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace dos {

namespace {

DateTime FromTm(const std::tm& tm) {
  DateTime time;
  time.year = tm.tm_year + 1900;
  time.month = tm.tm_mon + 1;
  time.day = tm.tm_mday;
  time.hour = tm.tm_hour;
  time.minute = tm.tm_min;
  time.second = tm.tm_sec;
  time.dayOfWeek = tm.tm_wday;
  return time;
}

// The weekday of a fixed clock, through the host calendar.
int DayOfWeek(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // Noon keeps a daylight saving shift from moving the result to a neighbouring day.
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  std::mktime(&tm);
  return tm.tm_wday;
}

// Whether a fixed clock is a date and time the DOS clock can hold (1980 to 2107).
bool ValidClock(const DateTime& time) {
  static const int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (time.year < 1980 || time.year > 2107 || time.month < 1 || time.month > 12) return false;
  bool leap = time.year % 4 == 0 && (time.year % 100 != 0 || time.year % 400 == 0);
  // The table holds 29 for February and a common year takes 28: 2100 divides by 100 but not by
  // 400, so it gets 28.
  int days = time.month == 2 && !leap ? 28 : kDaysInMonth[time.month - 1];
  return time.day >= 1 && time.day <= days && time.hour >= 0 && time.hour < 24 && time.minute >= 0 &&
         time.minute < 60 && time.second >= 0 && time.second < 60;
}

}  // namespace

DateTime GetDateTime() {
  const char* fixed = std::getenv("DOS_CLOCK");
  DateTime time;
  // A failed scan or check may leave some fields filled; the host branch below overwrites the
  // whole of time.
  if (fixed != nullptr &&
      std::sscanf(fixed, "%4d-%2d-%2dT%2d:%2d:%2d", &time.year, &time.month, &time.day, &time.hour, &time.minute,
                  &time.second) == 6 &&
      ValidClock(time)) {
    time.dayOfWeek = DayOfWeek(time.year, time.month, time.day);
    return time;
  }
  std::timespec now;
  std::timespec_get(&now, TIME_UTC);
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  time = FromTm(tm);
  // Nanoseconds become 0 to 99: 987654321 gives 98.
  time.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return time;
}

uint32_t PackDateTime(const DateTime& given) {
  DateTime time = given;
  // An earlier year would make the shifted year negative; the default DateTime is the first stamp.
  if (time.year < 1980) time = DateTime{};
  if (time.year > 2107) {
    time.year = 2107;
    time.month = 12;
    time.day = 31;
    time.hour = 23;
    time.minute = 59;
    // Seconds are stored in units of two, so 58 is the last value.
    time.second = 58;
  }
  uint32_t date = static_cast<uint32_t>(((time.year - 1980) << 9) | (time.month << 5) | time.day);
  // 13:45:31 gives 26624 + 1440 + 15 = 28079; the odd second is lost and unpacks as 30.
  uint32_t clock = static_cast<uint32_t>((time.hour << 11) | (time.minute << 5) | (time.second / 2));
  return (date << 16) | clock;
}

// Splits the fields without checking them, so a stamp of 0 gives month 0 and day 0.
DateTime UnpackDateTime(uint32_t packed) {
  DateTime time;
  uint32_t date = packed >> 16;
  uint32_t clock = packed & 0xFFFF;
  time.year = static_cast<int>(date >> 9) + 1980;
  time.month = static_cast<int>((date >> 5) & 0x0F);
  time.day = static_cast<int>(date & 0x1F);
  time.hour = static_cast<int>(clock >> 11);
  time.minute = static_cast<int>((clock >> 5) & 0x3F);
  time.second = static_cast<int>((clock & 0x1F) * 2);
  return time;
}

uint32_t PackHostTime(int64_t seconds) {
  std::time_t value = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&value, &tm);
  return PackDateTime(FromTm(tm));
}

int64_t HostTimeFromPacked(uint32_t packed) {
  DateTime time = UnpackDateTime(packed);
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  // The stamp holds no daylight saving flag; -1 lets mktime work it out for that date.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace dos
