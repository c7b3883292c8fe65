#include <gtest/gtest.h>

#include <chrono>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/day_number.h"
#include "tools/calendar/weekday.h"

namespace calendar {
namespace {

namespace chr = std::chrono;

// 1 January 1970 as a Julian day number.
constexpr DayNumber kUnixEpochDay = 2440588;

int16_t chronoWeekday(chr::sys_days d) { return int16_t(chr::weekday(d).c_encoding() + 1); }

const chr::sys_days kFirst = chr::year(1901) / 1 / 1;
const chr::sys_days kLast = chr::year(3000) / 12 / 31;

TEST(CalendarSweep, EveryDayFrom1901To3000AgreesWithTheStandardCalendar) {
  int failures = 0;
  DayNumber previous = dayNumber(12, 31, 1900);
  for (chr::sys_days d = kFirst; d <= kLast && failures < 10; d += chr::days(1)) {
    const chr::year_month_day ymd(d);
    const auto month = int16_t(unsigned(ymd.month()));
    const auto day = int16_t(unsigned(ymd.day()));
    const auto year = int16_t(int(ymd.year()));
    const DayNumber n = dayNumber(month, day, year);
    const int16_t w = weekdayOf(month, day, year);
    const bool ok = n == d.time_since_epoch().count() + kUnixEpochDay && n == previous + 1 &&
                    w == chronoWeekday(d);
    if (!ok) {
      ++failures;
      ADD_FAILURE() << month << "/" << day << "/" << year << ": day " << n << " weekday " << w;
    }
    previous = n;
  }
  EXPECT_EQ(failures, 0);
}

TEST(CalendarSweep, MonthLengthsAgreeWithTheStandardCalendar) {
  CalendarTables t;
  for (int y = 1901; y <= 3000; ++y) {
    setFebruaryLength(t, int16_t(y));
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::year_month_day_last last = chr::year(y) / chr::month(m) / chr::last;
      ASSERT_EQ(unsigned(t.monthLength[m]), unsigned(last.day())) << m << "/" << y;
    }
  }
}

// The n-th weekday from the start is the first one plus n - 1 weeks; from
// the end, the last one minus |n| - 1 weeks; n = 0 one week after the last.
TEST(CalendarSweep, RuleDayOfEveryMonthAndWeekday) {
  CalendarTables t;
  for (int y = 1901; y <= 3000; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::sys_days first = chr::year(y) / chr::month(m) / 1;
      const chr::sys_days lastDay = chr::year(y) / chr::month(m) / chr::last;
      const int length = int(unsigned(chr::year_month_day(lastDay).day()));
      for (int16_t wd = 1; wd <= 7; ++wd) {
        const int firstOne = 1 + (wd - chronoWeekday(first) + 7) % 7;
        const int lastOne = length - (chronoWeekday(lastDay) - wd + 7) % 7;
        for (int16_t n = 1; n <= 5; ++n)
          ASSERT_EQ(ruleDay(t, int16_t(m), int16_t(y), wd, n), firstOne + 7 * (n - 1))
              << m << "/" << y << " weekday " << wd << " n " << n;
        for (int16_t n = 0; n >= -5; --n)
          ASSERT_EQ(ruleDay(t, int16_t(m), int16_t(y), wd, n), lastOne + 7 * (n + 1))
              << m << "/" << y << " weekday " << wd << " n " << n;
      }
    }
  }
}

}  // namespace
}  // namespace calendar
