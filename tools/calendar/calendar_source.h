#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/calendar/today.h"

namespace core { struct Program; }

namespace calendar {

// Whether a name given for an appointment file is another program's
// calendar: an .ics file, or a folder of them (one event a file, as
// vdirsyncer and khal keep them).
bool isCalendarSource(core::Program& p, std::string_view path);
bool isCalendarFolder(core::Program& p, std::string_view path);

// The appointment lines of that calendar for the days first to first +
// days: yearly, monthly, daily and weekday rules as such, dated entries
// only within those days.  The files are read through DOS (a folder by
// its *.ICS entries).  A file that does not open or read goes to the
// error report with stepNumber; a text that is not iCalendar is shown on
// the prompt line with the line that is not, and gives nothing; events no
// line can hold (a year two digits cannot reach) are counted there too.
std::optional<std::vector<std::string>> calendarSourceLines(core::Program& p, std::string_view path,
                                                            const Date& first, int days, int16_t stepNumber);

}  // namespace calendar
