#include "calendar/start_up_reminders.h"

#include "core/program.h"

namespace calendar {

bool startUpReminders(core::Program& p, std::string_view file, ReminderSettings settings) {
  const ReminderOutcome outcome = reminderPass(p, file, settings);
  if (!outcome.loaded) return false;
  return p.editor.blockStartLine > 0 || settings.days == kLoadOnlyDays;
}

}  // namespace calendar
