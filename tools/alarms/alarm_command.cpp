/*
 * Decides from the cursor line, the alarm queue and the user's answers whether to record keys,
 * edit the list or add alarms. A stuff mark on the cursor line comes before the questions. The
 * editingAlarms flag is raised ahead of the questions and lowered on the paths that do not end in
 * the list, because finishAlarmEdit acts only while it is set.
 */
#include <algorithm>
#include <string>

#include "tools/alarms/alarm_edit.h"
#include "tools/alarms/alarm_list.h"
#include "tools/alarms/keyboard_entry.h"
#include "tools/alarms/keystroke_capture.h"
#include "tools/calendar/alarm_file_input.h"
#include "core/alarm_entry.h"
#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "core/start_options.h"
#include "editor/redraw.h"
#include "screen/prompt_line.h"
#include "screen/status_line.h"

namespace alarms {

namespace {

constexpr int kLastCaptureColumn = 69;  // "stuff:" further right leaves no room for keys
constexpr int kWidth = core::TextBuffer::kFullWidth;

// Keys recorded into the cursor line after its "stuff:" (an appointment
// line being typed).
void captureIntoLine(core::Program& p, int column) {
  core::TextBuffer& t = p.text;
  const int line = p.editor.cursorLine;
  const std::string keys = captureKeystrokes(p);
  t.writeAt(line, column, keys);
  // The length grows by the number of characters recorded instead of being measured from the text,
  // so a blank typed as the last key still counts: 20 used and 3 recorded give 23.
  t.usedLength[line] = int16_t(std::min<int>(kWidth, t.usedLength[line] + int(keys.size())));
  if (!keys.empty()) p.editor.fileChanged = true;
  editor::drawCursorLine(p);
  screen::updateStatusLine(p);
}

}  // namespace

void alarmCommand(core::Program& p) {
  core::AlarmState& a = core::alarmState(p);
  const core::AlarmQueue& q = core::alarmQueue(p);
  // Goes round again only when keyboardEntry rejects the time; the other paths return.
  for (;;) {
    if (!p.data.get<core::RunMode>().resident) {
      screen::showMessage(p, "Veldrix was not loaded as a pop-up.");
      return;
    }
    const size_t found = p.text.line(p.editor.cursorLine).find(core::entry::kStuffMark);
    if (found != std::string_view::npos) {
      // find counts from 0, columns from 1. A mark beyond the last capture column ends the command
      // without recording or asking anything.
      const int column = int(found) + 1;
      if (column <= kLastCaptureColumn) captureIntoLine(p, column + int(core::entry::kStuffMark.size()));
      return;
    }
    a.editingAlarms = true;
    // With slot 1 and the armed slot both empty the edit question is skipped.
    if (!q.isEmpty(1) || !q.isEmpty(core::AlarmQueue::kArmedSlot)) {
      const platform::Key k = screen::askKey(p, "Edit active alarms or Add alarm(s)? (e/A) ");
      if (screen::isEscape(k)) {
        a.editingAlarms = false;
        return;
      }
      if (k.character == 'E') {
        editAlarms(p);
        return;
      }
    }
    const platform::Key k = screen::askKey(p, "File input or Keyboard entry? (f/K)  ");
    if (screen::isEscape(k)) {
      a.editingAlarms = false;
      return;
    }
    if (k.character == 'F') {
      // The timed appointments of the coming year, then the list to edit.
      if (calendar::alarmFileInput(p, p.data.get<core::StartOptions>().reminderSort))
        editAlarms(p);
      else
        a.editingAlarms = false;
      return;
    }
    // Keyboard entry writes the armed slot directly, without the list on screen, so the flag goes
    // down first.
    a.editingAlarms = false;
    if (keyboardEntry(p) != EntryEnd::StartAgain) return;
  }
}

}  // namespace alarms
