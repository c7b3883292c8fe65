#pragma once
#include <cstdint>

// The Gregorian calendar on <chrono>: the one place where the PC's clock,
// DOS's date functions and the calendar tool count their days.
namespace dates {

// Days from 1 January 1970 (negative before it), the count
// std::chrono::sys_days keeps.
using DayCount = std::int64_t;

struct CivilDate {
  int year = 1970, month = 1, day = 1;
};

bool isLeapYear(int year);

// 28 to 31.  A month outside 1-12 is carried into the years, as below.
int daysInMonth(int year, int month);

// The day of year, month and day.  Any three numbers name one day: a month
// outside 1-12 counts on into the years around (13 is January of the next
// year, 0 December of the one before), a day outside the month counts on
// from the month's first (0 is the last day of the month before).
DayCount daysFromCivil(int year, int month, int day);

CivilDate civilFromDays(DayCount days);

// 0 = Sunday ... 6 = Saturday.
int weekdayOf(DayCount days);

}  // namespace dates
