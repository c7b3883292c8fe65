#include "tools/calendar/day_number.h"

#include "tools/calendar/floor_division.h"

namespace calendar {

DayNumber dayNumber(int16_t month, int16_t day, int16_t year) {
  // Months counted from March, so the leap day ends the counted year.
  int32_t m, y;
  if (month > 2) {
    m = month - 3;
    y = year;
  } else {
    m = month + 9;
    y = year - 1;
  }
  const int32_t c = floorDiv(y, 100);
  const int32_t ya = y - 100 * c;
  return floorDiv(146097 * c, 4) + floorDiv(1461 * ya, 4) + floorDiv(153 * m + 2, 5) + day +
         1721119;
}

}  // namespace calendar
