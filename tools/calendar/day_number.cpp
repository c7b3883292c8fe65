/*
 * Adds the days since 1970 to that day's Julian number: 1 January 2000 is 2440588 + 10957.
 */
#include "tools/calendar/day_number.h"

#include "dates/gregorian.h"

namespace calendar {

namespace {

constexpr DayNumber kJulianDayOf1970 = 2440588;  // 1 January 1970

}  // namespace

DayNumber dayNumber(int16_t month, int16_t day, int16_t year) {
  return DayNumber(kJulianDayOf1970 + dates::daysFromCivil(year, month, day));
}

}  // namespace calendar
