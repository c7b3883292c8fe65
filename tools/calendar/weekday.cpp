/*
 * Computes weekdays from day counts and, from them, the dates of weekday rules.
 */
#include "tools/calendar/weekday.h"

#include "dates/gregorian.h"
#include "tools/calendar/calendar_tables.h"

namespace calendar {

int16_t weekdayOf(int16_t month, int16_t day, int16_t year) {
  return int16_t(dates::weekdayOf(dates::daysFromCivil(year, month, day)) + weekday::kSunday);
}

int16_t ruleDay(CalendarTables& tables, int16_t month, int16_t year, int16_t weekday, int16_t n) {
  if (n >= 1) {
    const int32_t w1 = weekdayOf(month, 1, year);
    // March 1989 began on a Wednesday (4), so its first Monday is 7 + 2 - 4 - 6 = -1, plus 7 = 6.
    int32_t day = 7 * n + weekday - w1 - 6;
    if (weekday < w1) day += 7;
    return int16_t(day);
  }
  // The month indexes monthLength below, so it is checked first.
  if (month < 1 || month > CalendarTables::kMonths) return 0;
  if (month == 2) setFebruaryLength(tables, year);
  const int16_t length = tables.monthLength[month];
  const int32_t wl = weekdayOf(month, length, year);
  // The last Saturday of March 1989, whose 31st was a Friday (6), is -7 + 31 - 6 + 7 + 7 = 32,
  // less 7 = 25.
  int32_t day = 7 * n + length - wl + weekday + 7;
  if (weekday > wl) day -= 7;
  return int16_t(day);
}

}  // namespace calendar
