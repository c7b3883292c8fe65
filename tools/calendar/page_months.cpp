/*
 * Lays out three neighbouring months by week and weekday, then renders them as the text lines of
 * the small calendars. buildPageGrid clears the grid first, because placeDays writes only cells
 * that hold a day and buildMiniLines takes 0 as an empty cell. The week flags are set along with
 * the mini lines, so they are valid only after that last step.
 */
#include "tools/calendar/page_months.h"

#include <cstring>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/weekday.h"

namespace calendar {

namespace {

constexpr int kMiniIndent = 2, kMiniGap = 5, kMiniDayWidth = 3;

void setMonths(PageGrid& g, int16_t month, int16_t year) {
  g.month[PageGrid::kChosen] = month;
  g.year[PageGrid::kChosen] = year;
  g.month[PageGrid::kPrevious] = month == 1 ? 12 : int16_t(month - 1);
  g.year[PageGrid::kPrevious] = month == 1 ? int16_t(year - 1) : year;
  g.month[PageGrid::kNext] = month == 12 ? 1 : int16_t(month + 1);
  g.year[PageGrid::kNext] = month == 12 ? int16_t(year + 1) : year;
}

void placeDays(PageGrid& g, CalendarTables& tables, int slot) {
  const int16_t month = g.month[slot], year = g.year[slot];
  // The tables hold one February length at a time, and neighbouring slots can lie in different
  // years, so it is set again for each slot.
  setFebruaryLength(tables, year);
  int w = weekdayOf(month, 1, year);
  int week = 1;
  for (int day = 1; day <= tables.monthLength[month]; ++day) {
    g.dayGrid(slot, week, w) = int8_t(day);
    // After Saturday, w drops to 0 so that the increment below makes it 1, Sunday. Six weeks are
    // enough: 31 days starting on a Saturday end in week 6.
    if (w == page::weekdays) {
      w = 0;
      ++week;
    }
    ++w;
  }
}

void buildMiniLines(PageGrid& g) {
  for (int week = 1; week <= page::gridWeeks; ++week) {
    char* out = g.mini[week - 1];
    // Slots start at offsets 2, 28 and 54 (7 * 3 + 5 apart). The last digit lands at 54 + 18 + 2 =
    // 74, the final index of a 75-character line.
    int at = kMiniIndent;
    for (int slot = 1; slot <= PageGrid::kSlots; ++slot) {
      for (int d = 1; d <= page::weekdays; ++d) {
        const int day = g.dayGrid(slot, week, d);
        if (day != 0) {
          out[at + 1] = day >= 10 ? char('0' + day / 10) : ' ';
          out[at + 2] = char('0' + day % 10);
          g.weekFlag(slot, week, d) = '1';
        }
        at += kMiniDayWidth;
      }
      if (slot < PageGrid::kSlots) at += kMiniGap;
    }
  }
}

}  // namespace

void buildPageGrid(PageGrid& g, CalendarTables& tables, int16_t month, int16_t year) {
  g = PageGrid{};
  std::memset(g.flags, ' ', sizeof g.flags);
  std::memset(g.mini, ' ', sizeof g.mini);
  setMonths(g, month, year);
  for (int slot = 1; slot <= PageGrid::kSlots; ++slot) placeDays(g, tables, slot);
  buildMiniLines(g);
}

std::string monthTitle(const CalendarTables& tables, int16_t month, int16_t year) {
  return tables.monthName[month].str() + " " + std::to_string(year);
}

}  // namespace calendar
