/*
 * Hands out the month tables kept in the program's data, resets them, and fits February's length
 * to a given year.
 */
#include "tools/calendar/calendar_tables.h"

#include "core/program.h"
#include "dates/gregorian.h"

namespace calendar {

CalendarTables& calendarTables(core::Program& p) { return p.data.get<CalendarTables>(); }

void fillCalendarTables(core::Program& p) { calendarTables(p) = CalendarTables{}; }

void setFebruaryLength(CalendarTables& tables, int16_t year) {
  tables.monthLength[2] = int16_t(dates::daysInMonth(year, 2));
}

}  // namespace calendar
