#include <gtest/gtest.h>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/today.h"
#include "support/program_fixture.h"

namespace calendar {
namespace {

TEST(CalendarTables, FilledWithTheMonthsAndTheirLengths) {
  testing_support::ProgramFixture f;
  CalendarTables& t = calendarTables(f.program);
  setFebruaryLength(t, 2000);
  t.monthName[5] = "garbage";
  fillCalendarTables(f.program);
  const char* names[] = {"",       "January",   "February", "March",    "April",
                         "May",    "June",      "July",     "August",   "September",
                         "October", "November", "December"};
  const int16_t lengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(t.monthName[m], names[m]) << m;
    EXPECT_EQ(t.monthLength[m], lengths[m]) << m;
  }
  // The tables are one record in the data segment.
  EXPECT_EQ(&calendarTables(f.program), &t);
}

TEST(Today, DateAndTimeFromTheSystemClock) {
  testing_support::ProgramFixture f(machine::DateTime{1989, 3, 5, 7, 4, 9, 0, 0});
  const Date d = today(f.program);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 5);
  EXPECT_EQ(d.year, 1989);
  EXPECT_EQ(todayText(f.program), "03-05-1989");
  EXPECT_EQ(nowText(f.program), "07:04:09");
  f.clock.set(machine::DateTime{2026, 12, 31, 23, 59, 58, 999, 0});
  EXPECT_EQ(nowText(f.program), "23:59:58");
  EXPECT_EQ(today(f.program).year, 2026);
  EXPECT_EQ(todayText(f.program), "12-31-2026");
}

}  // namespace
}  // namespace calendar
