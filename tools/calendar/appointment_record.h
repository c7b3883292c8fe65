#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/calendar/today.h"
#include "tools/ics/appointment.h"

namespace calendar {

// The appointment line of an appointment, cut to the 80 columns of a line:
// MM/DD/YY, MM/DD, DD, hh:mm or a day code with its place (and =MM) as the
// date field, then the time (hh:mm) if any, then the summary in the PC's
// character set.  Nothing when a dated entry's year has no two-digit text
// around today's year, or a date is not one.
std::optional<std::string> appointmentLineOf(const ics::Appointment& a, const Date& today);

// What an appointment line stands for, by the readers' rules: dated,
// yearly, monthly, daily timed entries and weekday rules, with the line's
// time (the date field itself, hh:mm right after it, or later in the text)
// and the rest of the text as the summary (a time right after the date
// field left out).  Nothing for free text, nor for a keystroke
// alarm (hh:mm stuff:KEYS), which types into this PC's programs only.
struct LineReading {
  std::optional<ics::Appointment> appointment;
  bool freeText = false;
  bool keystrokes = false;
};
LineReading readAppointmentLine(std::string_view line, const Date& today);

}  // namespace calendar
