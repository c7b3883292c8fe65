#pragma once
#include <cstdint>
#include <string_view>

namespace core {
struct TextBuffer;
}

namespace calendar {

struct PageGrid;

// The page being built, as the placement of entries needs it.
struct PageBeingBuilt {
  core::TextBuffer& text;
  const PageGrid& grid;       // where the days of the page's months fall
  int16_t month;              // the chosen month
  int16_t year;               // four digits
  std::string_view pageSpec;  // the accepted month entry, e.g. 03-1989
  int16_t todayYear;          // the system date's, for two-digit years
};

// One line of an appointment or holiday file onto the page: dated, yearly
// and monthly entries in their day's cell, weekday rules in the cell of
// their week row; anything else is skipped.
void placeEntryLine(const PageBeingBuilt& page, std::string_view line);

// Finds the cell of `day` and writes the entry text of `line` after
// position textStart into it.  A day that is not on the page places nothing.
void placeInCell(const PageBeingBuilt& page, int day, std::string_view line, int textStart);

// The cell-text steps for the cell whose day-number line is cellLine.
void placeCellText(const PageBeingBuilt& page, int cellLine, int column, std::string_view line, int textStart);

}  // namespace calendar
