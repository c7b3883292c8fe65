#include "editor/start_up.h"

#include <string>

#include "calendar/calendar_tables.h"
#include "config/read_options.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "core/start_options.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"
#include "files/error_report.h"
#include "files/file_load.h"
#include "popup/go_to_sleep.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace editor {

void initialiseEditor(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  screen::colors(p).derive();
  e.cursorColumn = e.leftMargin;
  e.cursorLine = 1;
  t.lineCount = 1;
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  t.lineWidth = core::TextBuffer::kFullWidth;
  for (int i = 1; i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  t.setLine(core::TextBuffer::kMarkerLine, std::string(27, ' ') + std::string(core::kLimitMarkerText));
  p.platform.screen.setTextMode80();
  screen::setCursorShapesForAdapter(p);
  screen::statusLine(p);
  screen::setStatusField(p, screen::status::kLeftMargin, screen::threeDigits(e.leftMargin));
  screen::setStatusField(p, screen::status::kRightMargin, screen::threeDigits(e.rightMargin));
  e.wordWrap = true;
  e.autoIndent = true;
  p.platform.screen.showCursor(true);
  if (p.data.get<core::RunMode>().resident) {
    const screen::ColorScheme& c = screen::colors(p);
    screen::ScreenWriter(p).write(std::string(80, ' '), 0, 25, 1, c.highlightAttr);
    p.platform.screen.setCursor(25, 23);
    p.platform.screen.consoleWrite("Press Ctrl-Alt-E to pop up Veldrix.", c.highlightAttr);
  }
}

namespace {

// The reminder file named on the command line, then sleep at once for a
// resident program with nothing to show.
void startUpReminders(core::Program& p) {
  core::StartOptions& start = p.data.get<core::StartOptions>();
  const bool resident = p.data.get<core::RunMode>().resident;
  if (start.reminderFile.empty()) {
    if (resident) popup::goToSleep(p);
    return;
  }
  // Until the reminder scan joins, every reminder file is loaded and shown
  // as with 999 days.  The name may end in the blank before /SORT.
  std::string name = start.reminderFile.str();
  name.erase(name.find_last_not_of(' ') + 1);
  // A file that fails is reported by the load; Escape there sends the
  // program to sleep, and it wakes into the editor.
  files::runCommand(p, [&] { files::loadTextFile(p, name); });
  start.reminderDays = 0;
}

}  // namespace

void startUp(core::Program& p) {
  // The printer channel here never breaks lines by itself, so there is no
  // printer width to set.  The error report stands around every command
  // (the main loop runs each under it).
  lineBuffer(p).clear();
  calendar::fillCalendarTables(p);
  config::readOptions(p);
  initialiseEditor(p);
  startUpReminders(p);
  redrawWindow(p);
}

}  // namespace editor
