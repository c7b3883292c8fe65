/*
 * Prepares the alarm queue from an appointment file: settles unsaved text, empties queue and
 * count, then asks for the name and runs the reminder pass.
 */
#include "tools/calendar/alarm_file_input.h"

#include <string>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "tools/calendar/reminder_pass.h"
#include "core/program.h"
#include "editor/clear_command.h"
#include "tools/files/data_file.h"
#include "screen/prompt_line.h"

namespace calendar {

namespace {
constexpr int16_t kYearAhead = 365;
}

bool alarmFileInput(core::Program& p, bool sorting) {
  if (p.editor.fileChanged) {
    editor::clearCommand(p);
    // Still set after the clear command means the text was kept, so the queue is not touched.
    if (p.editor.fileChanged) return false;
  }
  core::alarmQueue(p).clear();
  core::alarmState(p).alarmCount = 0;
  const screen::LineAnswer a = screen::inputLine(p, "Filename (default: VX-APPT.CAL):      ");
  if (a.escaped()) return false;
  // Only the default name gets the data directory in front; a typed one is used as entered.
  const std::string file = a.text.empty() ? files::dataDirectory(p) + files::kAppointmentFileName : a.text;
  reminderPass(p, file, ReminderSettings{kYearAhead, sorting});
  return true;
}

}  // namespace calendar
