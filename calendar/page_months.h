#pragma once
#include <cstdint>
#include <string>

#include "calendar/page_geometry.h"

namespace calendar {

struct CalendarTables;

// The previous, the chosen and the next month of a page, and where their
// days fall.  Rebuilt for every page.
struct PageGrid {
  static constexpr int kSlots = 3;
  static constexpr int kPrevious = 1, kChosen = 2, kNext = 3;

  int16_t month[kSlots + 1] = {};
  int16_t year[kSlots + 1] = {};
  // dayGrid[slot][week][weekday]: the day there, 0 for none.
  int16_t dayGrid[kSlots + 1][page::gridWeeks + 1][page::weekdays + 1] = {};
  // weekFlags[slot][week][weekday - 1]: '1' when that weekday holds a day.
  char weekFlags[kSlots + 1][page::gridWeeks + 1][page::weekdays] = {};
  // The small calendars' week lines, 75 characters each.
  char miniLine[page::gridWeeks + 1][page::miniLineWidth] = {};
};

// Fills the grid for the page of month/year: the three months, their day
// positions, the week flags and the small calendars' lines.
void buildPageGrid(PageGrid& grid, CalendarTables& tables, int16_t month, int16_t year);

// "March 1989".
std::string monthTitle(const CalendarTables& tables, int16_t month, int16_t year);

}  // namespace calendar
