#pragma once
#include <cstdint>

namespace calendar {

struct CalendarTables;

// Weekday numbers follow the calendar grid's columns.
namespace weekday {
constexpr int16_t kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kThursday = 5,
                  kFriday = 6, kSaturday = 7;
}

// 1 = Sunday ... 7 = Saturday.
int16_t weekdayOf(int16_t month, int16_t day, int16_t year);

// Day of the month of the n-th given weekday (n >= 1), or of the |n|-th
// from the end (n <= -1); n = 0 gives the day a week after the last one.
// The result may lie outside the month.  Counting from the end reads the
// month's length, so it sets February's for that year first; a month
// outside 1-12 has no length and gives 0 there.
int16_t ruleDay(CalendarTables& tables, int16_t month, int16_t year, int16_t weekday, int16_t n);

}  // namespace calendar
