#pragma once

namespace calendar::page {

// Where everything stands on a calendar page; the template file is drawn
// to match.  Lines are buffer lines, columns 1-based.
constexpr int gridFirstColumn = 2;  // Sunday's cell
constexpr int gridColumnStep = 11;  // Sunday 2, Monday 13, ... Saturday 68
constexpr int gridFirstLine = 5;    // the first week row's day numbers
constexpr int gridRowStep = 9;      // week rows on lines 5, 14, ... 50
constexpr int gridWeeks = 6;
constexpr int gridLastLine = gridFirstLine + gridRowStep * (gridWeeks - 1);  // 50
constexpr int cellFreeWidth = 7;
// Below the day-number line a cell has lines + 1 to + 7; + 8 is its border.
constexpr int cellLastOffset = 8;
constexpr int cellPieceWidth = 10;

constexpr int titleLine = 1;
constexpr int titleCentre = 40;
constexpr int miniHeaderLine = 59;
constexpr int miniFirstWeekLine = 61;
constexpr int miniLineWidth = 75;
constexpr int notesLine = 68;
constexpr int templateMinimumLines = 67;

constexpr int weekdays = 7;

constexpr int cellColumn(int weekday) { return gridFirstColumn + gridColumnStep * (weekday - 1); }
constexpr int weekRowLine(int week) { return gridFirstLine + gridRowStep * (week - 1); }

}  // namespace calendar::page
