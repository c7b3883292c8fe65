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
#include "tools/files/data_file.h"
#include "tools/files/start_file.h"
#include "tools/popup/go_to_sleep.h"

namespace commands {

namespace {

// The reminder file named on the command line; true when what it found
// keeps the program in the foreground.
bool startUpReminders(core::Program& p) {
  core::StartOptions& start = p.data.get<core::StartOptions>();
  if (start.reminderFile.empty()) return false;
  // The name may end in the blank before /SORT.
  std::string name = start.reminderFile.str();
  name.erase(name.find_last_not_of(' ') + 1);
  // A plain name not here may be the user's own, in the user's folder.
  name = files::withFallback(p, name);
  const calendar::ReminderSettings settings{start.reminderDays, start.reminderSort};
  start.reminderDays = 0;
  // A file that fails is reported by the load; Escape there sends the
  // program to sleep, and it wakes into the editor.
  bool stay = true;
  runCommand(p, [&] { stay = calendar::startUpReminders(p, name, settings); });
  return stay;
}

// The FILE of the command line, shown like a file loaded by the reminder
// option: a resident program installs when the user leaves it.
bool startUpFile(core::Program& p) {
  bool named = false;
  runCommand(p, [&] { named = files::loadStartFile(p); });
  return named;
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
  bool stay = startUpReminders(p);
  if (startUpFile(p)) stay = true;
  // A resident program with nothing to show sleeps at once.
  if (!stay && p.data.get<core::RunMode>().resident) popup::goToSleep(p);
  editor::redrawWindow(p);
}

}  // namespace commands
