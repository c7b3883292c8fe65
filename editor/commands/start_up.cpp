#include "editor/commands/start_up.h"

#include "calendar/calendar_tables.h"
#include "core/program.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"
#include "editor/start_up.h"

namespace editor::commands {

void startUp(core::Program& p) {
  // The printer channel here never breaks lines by itself, so there is no
  // printer width to set.  The error report stands around every command
  // (the main loop runs each under it).
  lineBuffer(p).clear();
  calendar::fillCalendarTables(p);
  initialiseEditor(p);
  redrawWindow(p);
}

}  // namespace editor::commands
