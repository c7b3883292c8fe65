#include "tools/calendar/calendar_tables.h"

#include "core/program.h"

namespace calendar {

CalendarTables& calendarTables(core::Program& p) { return p.data.get<CalendarTables>(); }

void fillCalendarTables(core::Program& p) { calendarTables(p) = CalendarTables{}; }

bool isLeapYear(int16_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

void setFebruaryLength(CalendarTables& tables, int16_t year) {
  tables.monthLength[2] = isLeapYear(year) ? 29 : 28;
}

}  // namespace calendar
