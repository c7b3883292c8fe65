#include "tools/calendar/start_up_reminders.h"

#include "core/program.h"

namespace calendar {

bool startUpReminders(core::Program& p, std::string_view file, ReminderSettings settings) {
  reminderPass(p, file, settings);
  // A file that did not load marked nothing.
  return p.editor.blockStartLine > 0 || settings.days == kLoadOnlyDays;
}

}  // namespace calendar
