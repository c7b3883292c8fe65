/*
 * Writes today's date over the text at the cursor, with the month's name from the calendar tables,
 * and marks line and file as changed.
 */
#include "tools/calendar/date_stamp.h"

#include <algorithm>
#include <string>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/today.h"
#include "core/program.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"

namespace calendar {

void dateStampCommand(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const Date d = today(p);
  const std::string stamp =
      calendarTables(p).monthName[d.month].str() + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
  // A changed line, as if typed: saved as it was on its first change.
  if (!e.lineDirty) {
    e.lineDirty = true;
    // Must come before writeAt, while the line still holds its old text.
    editor::pushLine(p, t.line(e.cursorLine));
  }
  e.fileChanged = true;
  t.writeAt(e.cursorLine, e.cursorColumn, stamp);
  t.recomputeUsedLength(e.cursorLine);
  // From column 75 the 13 characters of "March 5, 1989" would lead to 88; the cursor stops at 80.
  e.cursorColumn = int16_t(std::min<int>(e.cursorColumn + int(stamp.size()), core::TextBuffer::kFullWidth));
  editor::drawCursorLine(p);
}

}  // namespace calendar
