#include "tools/calendar/entry_placement.h"

#include <string>

#include "tools/calendar/appointment_line.h"
#include "tools/calendar/entry_year.h"
#include "tools/calendar/page_months.h"
#include "tools/calendar/page_geometry.h"
#include "tools/calendar/two_digits.h"
#include "core/numeric_value.h"
#include "core/text_buffer.h"

namespace calendar {

namespace {

constexpr std::string_view kSeeNotes = "See Notes.";
constexpr int kShortText = 11;  // texts this long go to the notes

std::string_view cellChars(const core::TextBuffer& t, int line, int column, int width) {
  const int n = std::min(width, core::TextBuffer::kFullWidth - column + 1);
  return t.line(line).substr(size_t(column - 1), size_t(n));
}

bool isFree(const core::TextBuffer& t, int line, int column) {
  return cellChars(t, line, column, page::cellFreeWidth).find_first_not_of(' ') == std::string_view::npos;
}

void writeCell(core::TextBuffer& t, int line, int column, std::string_view text) {
  t.writeAt(line, column, text);
  t.recomputeUsedLength(line);
}

int dayInCell(const core::TextBuffer& t, int line, int column) {
  return core::numericInteger(cellChars(t, line, column, 2));
}

void placeWeekdayRule(const PageBeingBuilt& page, std::string_view line, int weekday, int sp) {
  const int column = page::cellColumn(weekday);
  const bool fromEnd = line.size() > 3 && line[3] == '-';
  // The digit, then "=" and the month it is limited to.
  const int digitAt = fromEnd ? 5 : 4;
  const int n = core::numericInteger(columns(line, digitAt, digitAt));
  if (line.size() > size_t(digitAt) && line[size_t(digitAt)] == '=' &&
      core::numericInteger(columns(line, digitAt + 2, digitAt + 3)) != page.month)
    return;
  if (n < 1 || n > 5) return;
  // Counted from the rows that hold a day of the month: the text an earlier
  // rule wrote into an empty cell (MON5 in a month of four Mondays) is no day.
  auto holdsDay = [&](int week) { return page.grid.dayGrid(PageGrid::kChosen, week, weekday) != 0; };
  int week = 0;
  if (!fromEnd) {
    for (int w = 1; w <= page::gridWeeks; ++w)
      if (holdsDay(w)) {
        week = w + (n - 1);
        break;
      }
  } else {
    for (int w = page::gridWeeks; w >= 1; --w)
      if (holdsDay(w)) {
        week = w - (n - 1);
        break;
      }
  }
  // A count past the grid (the fifth last Monday of a four-week February)
  // has no cell to go to.
  if (week < 1 || week > page::gridWeeks) return;
  placeCellText(page, page::weekRowLine(week), column, line, sp);
}

}  // namespace

void placeEntryLine(const PageBeingBuilt& page, std::string_view line) {
  const DateFieldMarks m = dateFieldMarks(line);
  if (m.sp == 0 || m.sp > kBlankLimit) return;
  // A time as the date field (10:30 Standup) is a daily alarm, not an
  // entry of the day its hour reads as.
  if (line.substr(0, size_t(m.sp)).find(':') != std::string_view::npos) return;
  if (core::numericValue(line.substr(0, size_t(m.sp))) > 0) {
    if (m.s1 == 0) {
      placeInCell(page, core::numericInteger(line.substr(0, 2)), line, m.sp);
      return;
    }
    if (core::numericInteger(line.substr(0, size_t(m.s1))) != page.month) return;
    const int day = core::numericInteger(columns(line, m.s1 + 1, m.s1 + 2));
    if (m.s2 > 0 && entryYear(columns(line, m.s2 + 1, m.sp), page.todayYear) != page.year) return;
    placeInCell(page, day, line, m.sp);
    return;
  }
  if (const int weekday = dayCodeOf(line)) placeWeekdayRule(page, line, weekday, m.sp);
}

void placeInCell(const PageBeingBuilt& page, int day, std::string_view line, int textStart) {
  // Blank cells read as 0: a day 0 (or below) is on no page.
  if (day < 1) return;
  for (int r = page::gridFirstLine; r <= page::gridLastLine; r += page::gridRowStep)
    for (int d = 1; d <= page::weekdays; ++d)
      if (dayInCell(page.text, r, page::cellColumn(d)) == day) {
        placeCellText(page, r, page::cellColumn(d), line, textStart);
        return;
      }
}

void placeCellText(const PageBeingBuilt& page, int cellLine, int column, std::string_view line, int textStart) {
  core::TextBuffer& t = page.text;
  if (int(line.size()) <= textStart) return;
  size_t start = line.find_first_not_of(' ', size_t(textStart));
  if (start == std::string_view::npos) start = line.size();
  std::string x(line.substr(start));
  for (size_t i = 0; i < x.size() && x[i] == '_'; ++i) x[i] = ' ';
  const int lastLine = cellLine + page::cellLastOffset;
  const bool bar = !x.empty() && x[0] == '|';
  int r = cellLine;
  if (bar) {
    while (!isFree(t, r, column) && r < lastLine) ++r;
    if (double(r) + double(x.size() - 1) / page::cellPieceWidth < double(lastLine)) {
      for (size_t i = 1; i < x.size(); i += page::cellPieceWidth, ++r)
        writeCell(t, r, column, std::string_view(x).substr(i, page::cellPieceWidth));
      return;
    }
  }
  if (bar || int(x.size()) < kShortText) {
    while (!isFree(t, r, column) && r < lastLine) ++r;
    if (r < lastLine) writeCell(t, r, column, x);
    return;
  }
  while (!isFree(t, r, column) && cellChars(t, r, column, int(kSeeNotes.size())) != kSeeNotes && r < lastLine) ++r;
  // A full cell keeps its border; the note line below still holds the text.
  if (r < lastLine) writeCell(t, r, column, kSeeNotes);
  if (t.lineCount >= core::TextBuffer::maxLines) return;
  ++t.lineCount;
  const std::string note =
      std::string(page.pageSpec.substr(0, 2)) + "/" + twoDigits(dayInCell(t, cellLine, column)) + ":  " + x;
  t.setLine(t.lineCount, note);
}

}  // namespace calendar
