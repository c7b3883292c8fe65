#include "tools/calendar/weekday.h"

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/floor_division.h"

namespace calendar {

int16_t weekdayOf(int16_t month, int16_t day, int16_t year) {
  // A congruence on months counted from March.
  int32_t m = month, y = year;
  if (month < 3) {
    m = month + 12;
    y = year - 1;
  }
  const int32_t a = 2 * m + day + floorDiv(3 * (m + 1), 5);
  const int32_t b = a + y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + 2;
  const int32_t w = floorMod(b, 7);
  return int16_t(w == 0 ? 7 : w);
}

int16_t ruleDay(CalendarTables& tables, int16_t month, int16_t year, int16_t weekday, int16_t n) {
  if (n >= 1) {
    const int32_t w1 = weekdayOf(month, 1, year);
    int32_t day = 7 * n + weekday - w1 - 6;
    if (weekday < w1) day += 7;
    return int16_t(day);
  }
  if (month < 1 || month > CalendarTables::kMonths) return 0;
  if (month == 2) setFebruaryLength(tables, year);
  const int16_t length = tables.monthLength[month];
  const int32_t wl = weekdayOf(month, length, year);
  int32_t day = 7 * n + length - wl + weekday + 7;
  if (weekday > wl) day -= 7;
  return int16_t(day);
}

}  // namespace calendar
