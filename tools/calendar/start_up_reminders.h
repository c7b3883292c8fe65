#pragma once
#include <string_view>

#include "tools/calendar/reminder_pass.h"

namespace core {
struct Program;
}

namespace calendar {

// The start-up step of the reminder option: the pass over the named file,
// then whether the program stays in the foreground with its result (the
// pass marked due lines, or the file was only to be loaded) instead of
// going to sleep at once.
bool startUpReminders(core::Program& p, std::string_view file, ReminderSettings settings);

}  // namespace calendar
