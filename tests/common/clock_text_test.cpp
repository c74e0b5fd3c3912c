/*
 * Checks that the time and date texts follow DOS_CLOCK at each call, even when it changes within
 * one process: hours and minutes without the seconds, and the date as day-month-year.
 */
#include <gtest/gtest.h>

#include "common/clock_text.h"
#include "tests/support/scoped_env.h"

namespace common {

namespace {

TEST(Stamps, TimeAndDateFollowTheClock) {
  struct Case {
    const char* clock;
    const char* time;
    const char* date;
  } cases[] = {
      {"1995-03-05T00:00:59", "00:00", "05-03-1995"},
      {"1995-12-31T23:59:00", "23:59", "31-12-1995"},
      {"2026-07-04T09:05:30", "09:05", "04-07-2026"},
  };
  e2e::ScopedEnv env;
  for (const Case& c : cases) {
    env.Set("DOS_CLOCK", c.clock);
    EXPECT_EQ(TimeText(), c.time) << c.clock;
    EXPECT_EQ(DateText(), c.date) << c.clock;
  }
}

}  // namespace

}  // namespace common
