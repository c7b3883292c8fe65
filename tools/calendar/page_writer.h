#pragma once

namespace core {
struct TextBuffer;
}

namespace calendar {

struct CalendarTables;
struct PageGrid;

// Writes a built grid over the template in the buffer: the day numbers of
// the chosen month, the spread title, the small calendars with their
// headers and the notes header; lineCount becomes the notes line.
void writePageGrid(core::TextBuffer& t, const PageGrid& g, const CalendarTables& tables);

}  // namespace calendar
