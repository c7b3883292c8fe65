/*
 * Checks the conversion between civil dates and a day count in which 1 January 1970 is day 0.
 * Fixed dates pin the count and the weekday, further tables cover leap years and months or days
 * out of range, and a long walk compares day after day. Up to the year 2400 the walk is checked
 * against std::chrono; for years around and beyond the ends of its range the count must simply
 * rise by one from each day to the next.
 */
#include "dates/gregorian.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace chr = std::chrono;
using dates::CivilDate;
using dates::DayCount;

// An independent count for comparison: sys_days also starts at 1 January 1970, so no offset is
// needed.
DayCount chronoDays(int year, unsigned month, unsigned day) {
  return chr::sys_days(chr::year(year) / chr::month(month) / chr::day(day)).time_since_epoch().count();
}

TEST(Gregorian, KnownDaysAndWeekdays) {
  struct Case {
    int year, month, day;
    DayCount days;
    int weekday;  // 0 = Sunday
  };
  // Day 0 is a Thursday, so the weekday is days + 4 modulo 7, brought into 0 to 6 for negative
  // counts as well: day -1 gives 3. Year 0 exists and comes directly before year 1.
  const Case cases[] = {
      {1970, 1, 1, 0, 4},         {1969, 12, 31, -1, 3},      {2000, 1, 1, 10957, 6},
      {1989, 3, 15, 7013, 3},     {1980, 1, 1, 3652, 2},      {2027, 1, 2, 20820, 6},
      {1900, 3, 1, -25508, 4},    {2000, 2, 29, 11016, 2},    {1, 1, 1, -719162, 1},
      {0, 3, 1, -719468, 3},      {-1, 12, 31, -719529, 5},   {3000, 12, 31, 376564, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(dates::daysFromCivil(c.year, c.month, c.day), c.days);
    EXPECT_EQ(dates::weekdayOf(c.days), c.weekday);
    const CivilDate back = dates::civilFromDays(c.days);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
  }
}

TEST(Gregorian, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  };
  // Negative years follow the same rule as positive ones: -400 is a leap year, -100 is not.
  const Case cases[] = {{1900, false}, {1904, true},  {2000, true},   {2100, false}, {2400, true},
                        {1989, false}, {0, true},     {-4, true},     {-100, false}, {-400, true},
                        {32800, true}, {32900, false}, {-32800, true}, {-32900, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(dates::isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(dates::daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(dates::daysInMonth(1989, m), lengths[m - 1]) << m;
}

// A month or day outside its range counts on into the next (or back into the
// previous) month or year, so any line of a calendar file names some day.
TEST(Gregorian, MonthsAndDaysOutsideTheirRangeCarry) {
  struct Case {
    int year, month, day;
    int sameYear, sameMonth, sameDay;
  };
  // Months are carried from month - 1: 99 gives 98 = 8 * 12 + 2, so March eight years on, and -12
  // gives -13 = -2 * 12 + 11, so December two years back. Days are carried afterwards.
  const Case cases[] = {
      {1989, 13, 1, 1990, 1, 1},    {1989, 14, 29, 1990, 3, 1},  {1989, 0, 31, 1988, 12, 31},
      {1989, -11, 1, 1988, 1, 1},   {1989, -12, 1, 1987, 12, 1}, {1989, 99, 1, 1997, 3, 1},
      {1989, 3, 0, 1989, 2, 28},    {2000, 3, 0, 2000, 2, 29},   {1989, 3, 33, 1989, 4, 2},
      {1989, 1, 366, 1990, 1, 1},   {1989, 1, -30, 1988, 12, 1}, {32767, 12, 32, 32768, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(dates::daysFromCivil(c.year, c.month, c.day), dates::daysFromCivil(c.sameYear, c.sameMonth, c.sameDay));
  }
  // Month 14 is February of the next year, whose leap day counts: 1987 gives 29 because 1988 is a
  // leap year.
  EXPECT_EQ(dates::daysInMonth(1989, 14), 28);
  EXPECT_EQ(dates::daysInMonth(1988, 14), 28);
  EXPECT_EQ(dates::daysInMonth(1987, 14), 29);
}

// Every day from 1601 to 2400 against the standard calendar, and day by day
// through a span beyond the years std::chrono::year can hold, where the
// 400-year cycle carries the count.
TEST(Gregorian, EveryDayAgreesWithTheStandardCalendarAndRunsOnBeyondIt) {
  // Shared by both walks, which stop at ten failures so that one mistake does not report thousands
  // of days. The second walk tests it once a year and may go a little over.
  int failures = 0;
  for (chr::sys_days d = chr::year(1601) / 1 / 1; d <= chr::sys_days(chr::year(2400) / 12 / 31) && failures < 10;
       d += chr::days(1)) {
    const chr::year_month_day ymd(d);
    const DayCount n = d.time_since_epoch().count();
    const CivilDate c = dates::civilFromDays(n);
    const bool ok = dates::daysFromCivil(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))) == n &&
                    c.year == int(ymd.year()) && c.month == int(unsigned(ymd.month())) &&
                    c.day == int(unsigned(ymd.day())) && dates::weekdayOf(n) == int(chr::weekday(d).c_encoding());
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "day " << n << " read back as " << c.year << "-" << c.month << "-" << c.day;
    }
  }
  // Each start covers 1200 years, three full 400-year cycles, and crosses one end of the years
  // chrono::year can hold, -32767 and 32767.
  for (int start : {32000, -33200}) {
    // One day before the start, so that the first day passes the same test as the others.
    DayCount previous = dates::daysFromCivil(start, 1, 1) - 1;
    for (int year = start; year < start + 1200 && failures < 10; ++year)
      for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= dates::daysInMonth(year, month); ++day) {
          const DayCount n = dates::daysFromCivil(year, month, day);
          const CivilDate c = dates::civilFromDays(n);
          if (n != previous + 1 || c.year != year || c.month != month || c.day != day) {
            ++failures;
            ADD_FAILURE() << year << "-" << month << "-" << day << ": day " << n << " after " << previous;
          }
          previous = n;
        }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(dates::daysFromCivil(2000, 1, 1), chronoDays(2000, 1, 1));
  // 400 years have 400 * 365 days and 97 leap days, 146097 together.
  EXPECT_EQ(dates::daysFromCivil(32400, 1, 1) - dates::daysFromCivil(32000, 1, 1), 146097);
}

}  // namespace
