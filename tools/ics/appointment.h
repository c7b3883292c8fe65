#pragma once
#include <optional>
#include <string>

#include "dates/gregorian.h"

namespace ics {

using dates::CivilDate;

struct ClockTime {
  int hour = 0, minute = 0;
};

// One appointment as both sides can say it: an iCalendar event on one
// side, an appointment line on the other.  Times are local.
struct Appointment {
  enum class Kind {
    Dated,        // date: that day only
    Yearly,       // date.month, date.day: every year
    Monthly,      // date.day: every month
    Daily,        // every day at time
    WeekdayRule,  // the nth weekday of ruleMonth (0: of every month)
  };
  Kind kind = Kind::Dated;
  CivilDate date;
  int weekday = 0;    // 1 Sunday ... 7 Saturday
  int nth = 0;        // 1 to 5 from the start, -1 to -5 from the end
  int ruleMonth = 0;  // 1-12, 0 for every month
  std::optional<ClockTime> time;
  std::string summary;  // UTF-8, one line
};

// Whether year, month and day name a day of the calendar (not one carried
// into the next month).
inline bool isDay(const CivilDate& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= dates::daysInMonth(d.year, d.month);
}

}  // namespace ics
