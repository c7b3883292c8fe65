/*
 * Copies a built PageGrid into the text buffer at the positions page_geometry.h fixes. The grid
 * must come from buildPageGrid, since the day numbers depend on its week flags and the small
 * calendars on its finished lines. Each line changed has its used length recomputed afterwards.
 */
#include "tools/calendar/page_writer.h"

#include <string>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/page_months.h"
#include "core/numeric_value.h"
#include "core/text_buffer.h"

namespace calendar {

namespace {

// The small calendars' centres: columns 3-23, 29-49 and 55-75.
constexpr double kMiniCentre[PageGrid::kSlots + 1] = {0, 11.5, 37.5, 63.5};

void writeDayNumbers(core::TextBuffer& t, const PageGrid& g) {
  // The number is counted, not read from the grid: flagged cells are met in week and weekday
  // order, so the counter equals the day.
  int counter = 1;
  for (int r = 1; r <= page::gridWeeks; ++r) {
    const int line = page::weekRowLine(r);
    for (int d = 1; d <= page::weekdays; ++d) {
      if (g.weekFlag(PageGrid::kChosen, r, d) != '1') continue;
      t.writeAt(line, page::cellColumn(d), std::to_string(counter));
      ++counter;
    }
    t.recomputeUsedLength(line);
  }
}

void writeTitle(core::TextBuffer& t, const std::string& title) {
  const int length = int(title.size());
  // Letters go in every second column, and the columns between keep what the buffer had. "March
  // 1989" has 10 characters, so it runs from column 31 to 49, around 40. Characters of an overlong
  // title that fall outside the line are dropped.
  const int first = page::titleCentre + 1 - length;
  for (int i = 0; i < length; ++i) {
    const int column = first + 2 * i;
    if (column >= 1 && column <= core::TextBuffer::kFullWidth) t.at(page::titleLine, column) = uint8_t(title[i]);
  }
  t.recomputeUsedLength(page::titleLine);
}

void writeSmallCalendars(core::TextBuffer& t, const PageGrid& g, const CalendarTables& tables) {
  for (int slot = 1; slot <= PageGrid::kSlots; ++slot) {
    const std::string header = monthTitle(tables, g.month[slot], g.year[slot]);
    // A header of even length always lands on a half: 10 characters in the first slot give 11.5 -
    // 5 = 6.5, which rounds to column 6.
    const int column = int(core::roundHalfEven(kMiniCentre[slot] - double(header.size()) / 2));
    t.writeAt(page::miniHeaderLine, column, header);
  }
  t.recomputeUsedLength(page::miniHeaderLine);
  for (int week = 1; week <= page::gridWeeks; ++week) {
    const int line = page::miniFirstWeekLine + week - 1;
    t.setLine(line, g.miniLine(week));
    t.recomputeUsedLength(line);
  }
}

}  // namespace

void writePageGrid(core::TextBuffer& t, const PageGrid& g, const CalendarTables& tables) {
  writeDayNumbers(t, g);
  writeTitle(t, monthTitle(tables, g.month[PageGrid::kChosen], g.year[PageGrid::kChosen]));
  writeSmallCalendars(t, g, tables);
  t.lineCount = page::notesLine;
  t.setLine(page::notesLine, "NOTES:");
  t.recomputeUsedLength(page::notesLine);
}

}  // namespace calendar
