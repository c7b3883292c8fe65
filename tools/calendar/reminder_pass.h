#pragma once
#include <cstdint>
#include <string_view>

namespace core {
struct Program;
}

namespace calendar {

constexpr int16_t kLoadOnlyDays = 999;

struct ReminderSettings {
  int16_t days = 0;  // look-ahead; 999 loads the file only
  bool sorting = false;
};

struct ReminderOutcome {
  bool loaded = false;  // false: the file did not open (reported)
};

// Loads the appointment file and appends the holiday file, gives weekday
// rules the date of their next occurrence, marks the due lines as a block,
// queues the due timed entries (at most ten) and arms the first one or, in
// sorting mode, cuts the text down to the due lines in date order (nothing
// armed).
ReminderOutcome reminderPass(core::Program& p, std::string_view file, ReminderSettings settings);

// The cleanup of a sorted reminder list: the first "|" becomes a blank,
// runs of blanks between words shrink to one, every "_" goes.
void cleanReminderLines(core::Program& p);

}  // namespace calendar
