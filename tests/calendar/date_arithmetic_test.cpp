#include <gtest/gtest.h>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/day_number.h"
#include "tools/calendar/two_digits.h"
#include "tools/calendar/weekday.h"

namespace calendar {
namespace {

TEST(LeapYear, FebruaryLengthFollowsTheCenturyRule) {
  struct Case {
    int16_t year;
    int16_t february;
  };
  const Case cases[] = {{1904, 29}, {2000, 29}, {2400, 29}, {1900, 28}, {2100, 28},
                        {2200, 28}, {1989, 28}, {1996, 29}, {2024, 29}, {2023, 28}};
  CalendarTables t;
  for (const Case& c : cases) {
    setFebruaryLength(t, c.year);
    EXPECT_EQ(t.monthLength[2], c.february) << c.year;
  }
  // Only February is rewritten.
  setFebruaryLength(t, 2000);
  const int16_t others[] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(t.monthLength[m], others[m]) << m;
}

TEST(Weekday, PublishedValues) {
  struct Case {
    int16_t month, day, year, weekday;
  };
  const Case cases[] = {
      {1, 1, 1989, weekday::kSunday},    {1, 1, 2000, weekday::kSaturday},
      {3, 1, 1989, weekday::kWednesday}, {2, 29, 2000, weekday::kTuesday},
      {2, 28, 1900, weekday::kWednesday}, {3, 1, 1900, weekday::kThursday},
      {12, 31, 1999, weekday::kFriday},  {11, 1, 1989, weekday::kWednesday},
      {5, 31, 1989, weekday::kWednesday}, {12, 31, 3000, weekday::kWednesday},
  };
  for (const Case& c : cases)
    EXPECT_EQ(weekdayOf(c.month, c.day, c.year), c.weekday) << c.month << "/" << c.day << "/" << c.year;
}

TEST(DayNumber, PublishedValuesAndDifferences) {
  EXPECT_EQ(dayNumber(1, 1, 2000), 2451545);
  EXPECT_EQ(dayNumber(3, 1, 2000) - dayNumber(2, 28, 2000), 2);
  EXPECT_EQ(dayNumber(8, 1, 1989) - dayNumber(7, 31, 1989), 1);
  EXPECT_EQ(dayNumber(3, 1, 1900) - dayNumber(2, 28, 1900), 1);
  EXPECT_EQ(dayNumber(1, 1, 1990) - dayNumber(1, 1, 1989), 365);
  EXPECT_EQ(dayNumber(1, 1, 2001) - dayNumber(1, 1, 2000), 366);
  // The 32-bit products: a date late in the range still counts right.
  EXPECT_EQ(dayNumber(1, 1, 3001) - dayNumber(1, 1, 2000), 365608);
}

TEST(RuleDay, PublishedValues) {
  struct Case {
    int16_t month, year, weekday, n, day;
  };
  const Case cases[] = {
      {11, 1989, weekday::kThursday, 4, 23},  // fourth Thursday of November 1989
      {5, 1989, weekday::kMonday, -1, 29},    // last Monday of May 1989
      {2, 2000, weekday::kTuesday, -1, 29},   // the leap day itself
      {4, 1989, weekday::kMonday, 1, 3},
      {3, 1989, weekday::kMonday, 1, 6},
      {9, 1989, weekday::kMonday, 1, 4},
      {3, 1989, weekday::kWednesday, 1, 1},   // the first of the month is that weekday
      {3, 1989, weekday::kTuesday, 1, 7},     // the weekday just before the first's
      {5, 1989, weekday::kMonday, 0, 36},     // a week after the last one
      {5, 1989, weekday::kWednesday, -1, 31}, // the last of the month is that weekday
      {3, 1989, weekday::kFriday, 5, 31},
      {3, 1989, weekday::kMonday, 5, 34},     // outside the month, used as it is
  };
  CalendarTables t;
  for (const Case& c : cases)
    EXPECT_EQ(ruleDay(t, c.month, c.year, c.weekday, c.n), c.day)
        << c.month << "/" << c.year << " weekday " << c.weekday << " n " << c.n;
}

TEST(RuleDay, CountingFromTheEndUsesThatYearsFebruary) {
  CalendarTables t;
  setFebruaryLength(t, 2000);  // left at 29 by another year
  // February 1999 ends on a Sunday, the 28th.
  EXPECT_EQ(ruleDay(t, 2, 1999, weekday::kSunday, -1), 28);
  EXPECT_EQ(t.monthLength[2], 28);
}

TEST(RuleDay, MonthWithoutALengthGivesNoDay) {
  CalendarTables t;
  EXPECT_EQ(ruleDay(t, 13, 1989, weekday::kMonday, -1), 0);
  EXPECT_EQ(ruleDay(t, 0, 1989, weekday::kMonday, -2), 0);
}

TEST(TwoDigits, LastTwoDigitsWithALeadingZero) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {{7, "07"},   {1989 - 1900, "89"}, {2005 - 1900, "05"}, {0, "00"},
                        {5, "05"},   {105, "05"},         {12, "12"},          {100, "00"},
                        {1989, "89"}, {31, "31"}};
  for (const Case& c : cases) EXPECT_EQ(twoDigits(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace calendar
