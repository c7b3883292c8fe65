#include "commands/program_start.h"

#include <string>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/start_up_reminders.h"
#include "tools/config/read_options.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "core/start_options.h"
#include "commands/program_hooks.h"
#include "commands/run_command.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"
#include "editor/editor_initialisation.h"
#include "tools/popup/go_to_sleep.h"

namespace commands {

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
  // The name may end in the blank before /SORT.
  std::string name = start.reminderFile.str();
  name.erase(name.find_last_not_of(' ') + 1);
  const calendar::ReminderSettings settings{start.reminderDays, start.reminderSort};
  start.reminderDays = 0;
  // A file that fails is reported by the load; Escape there sends the
  // program to sleep, and it wakes into the editor.
  bool stay = true;
  runCommand(p, [&] { stay = calendar::startUpReminders(p, name, settings); });
  if (!stay && resident) popup::goToSleep(p);
}

}  // namespace

void startUp(core::Program& p) {
  // The printer channel here never breaks lines by itself, so there is no
  // printer width to set.  The error report stands around every command
  // (the main loop runs each under it).
  connectProgramHooks(p);
  editor::lineBuffer(p).clear();
  calendar::fillCalendarTables(p);
  config::readOptions(p);
  editor::initialiseEditor(p);
  startUpReminders(p);
  editor::redrawWindow(p);
}

}  // namespace commands
