#include "dates/gregorian.h"

#include <chrono>
#include <ratio>

namespace dates {

namespace {

namespace chr = std::chrono;

// The calendar repeats every 400 years (146097 days).  std::chrono::year
// holds only -32767 to 32767, so a year is taken into the cycle from year
// 0 to 399 and the whole cycles are counted apart: every int is a year.
using Cycles = chr::duration<std::int64_t, std::ratio_multiply<std::ratio<400>, chr::years::period>>;

struct MonthInCycle {
  Cycles cycles;
  chr::year_month month;  // of years 0 to 399
};

MonthInCycle monthInCycle(int year, int month) {
  const chr::months sinceYearZero = chr::years(year) + chr::months(std::int64_t(month) - 1);
  const Cycles cycles = chr::floor<Cycles>(sinceYearZero);
  return MonthInCycle{cycles, chr::year(0) / chr::January + (sinceYearZero - cycles)};
}

}  // namespace

bool isLeapYear(int year) { return monthInCycle(year, 1).month.year().is_leap(); }

int daysInMonth(int year, int month) {
  const MonthInCycle m = monthInCycle(year, month);
  return int(unsigned((m.month / chr::last).day()));
}

DayCount daysFromCivil(int year, int month, int day) {
  const MonthInCycle m = monthInCycle(year, month);
  const chr::sys_days first = chr::sys_days(m.month / 1) + m.cycles;
  return (first + chr::days(std::int64_t(day) - 1)).time_since_epoch().count();
}

CivilDate civilFromDays(DayCount days) {
  const chr::days since1970(days);
  const Cycles cycles = chr::floor<Cycles>(since1970);
  const chr::year_month_day date{chr::sys_days(since1970 - cycles)};
  return CivilDate{int(date.year()) + int(chr::years(cycles).count()), int(unsigned(date.month())),
                   int(unsigned(date.day()))};
}

int weekdayOf(DayCount days) { return int(chr::weekday(chr::sys_days(chr::days(days))).c_encoding()); }

}  // namespace dates
