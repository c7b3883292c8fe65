#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/calendar/day_number.h"
#include "tools/calendar/today.h"

namespace calendar {

struct CalendarTables;

// The day the reminder pass looks from and how far.
struct ReminderWindow {
  Date today;
  int16_t days = 0;  // look-ahead
  bool sorting = false;
};

// What the pass makes of one line.
struct ReminderLine {
  enum class Kind {
    NotEntry,  // free text: removed in sorting mode
    Kept,      // no blank at all, or a day of 0 or less: left as it is in every mode
    Due,
    NotDue,  // removed in sorting mode
  };
  Kind kind = Kind::NotEntry;
  // The line as the pass leaves it (a rule with its next date in front; in
  // sorting mode a due line with its date in full form).  80 characters.
  std::string text;
  // The alarm entry the line gives ("" for none), e.g. 03/15 10:30 Standup.
  std::string alarm;
};

// One line (80 characters, blank-padded) of the reminder pass.  A weekday
// rule gets the date of its next occurrence as a prefix; dated, yearly,
// monthly and daily timed entries are tested against the window.
ReminderLine reminderLine(CalendarTables& tables, std::string_view line, const ReminderWindow& w);

}  // namespace calendar
