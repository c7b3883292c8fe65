#pragma once
#include <cstdint>

namespace calendar {

// A continuous count of days (the Julian day number: 1 January 2000 is
// 2451545).  Only differences and comparisons mean anything.
using DayNumber = int32_t;

DayNumber dayNumber(int16_t month, int16_t day, int16_t year);

}  // namespace calendar
