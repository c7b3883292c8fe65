/*
 * Reads date and time from the program's platform clock, narrowing the date to the 16-bit fields
 * the calendar code uses.
 */
#include "tools/calendar/today.h"

#include "core/program.h"

namespace calendar {

Date today(core::Program& p) {
  const platform::Date d = p.platform.clock.date();
  return Date{int16_t(d.month), int16_t(d.day), int16_t(d.year)};
}

std::string todayText(core::Program& p) { return p.platform.clock.dateText(); }

std::string nowText(core::Program& p) { return p.platform.clock.timeText(); }

}  // namespace calendar
