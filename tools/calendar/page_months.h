#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/calendar/page_geometry.h"

namespace calendar {

struct CalendarTables;

// The previous, the chosen and the next month of a page, and where their
// days fall.  Rebuilt for every page; slots, weeks and weekdays count from
// 1 in the accessors.
struct PageGrid {
  static constexpr int kSlots = 3;
  static constexpr int kPrevious = 1, kChosen = 2, kNext = 3;

  int16_t month[kSlots + 1] = {};
  int16_t year[kSlots + 1] = {};
  // The day at slot, week, weekday; 0 for none.
  int8_t days[kSlots][page::gridWeeks][page::weekdays] = {};
  // '1' where the weekday of that week holds a day of the slot's month.
  char flags[kSlots][page::gridWeeks][page::weekdays] = {};
  // The small calendars' week lines, 75 characters each.
  char mini[page::gridWeeks][page::miniLineWidth] = {};

  int8_t& dayGrid(int slot, int week, int weekday) { return days[slot - 1][week - 1][weekday - 1]; }
  int dayGrid(int slot, int week, int weekday) const { return days[slot - 1][week - 1][weekday - 1]; }
  char& weekFlag(int slot, int week, int weekday) { return flags[slot - 1][week - 1][weekday - 1]; }
  char weekFlag(int slot, int week, int weekday) const { return flags[slot - 1][week - 1][weekday - 1]; }
  std::string_view miniLine(int week) const { return std::string_view(mini[week - 1], page::miniLineWidth); }
};

// Fills the grid for the page of month/year: the three months, their day
// positions, the week flags and the small calendars' lines.
void buildPageGrid(PageGrid& grid, CalendarTables& tables, int16_t month, int16_t year);

// "March 1989".
std::string monthTitle(const CalendarTables& tables, int16_t month, int16_t year);

}  // namespace calendar
