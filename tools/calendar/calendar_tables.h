#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace calendar {

// The month tables, indexed 1 to 12 (entry 0 unused).  February's length
// is rewritten by setFebruaryLength for whichever year was asked last.
struct CalendarTables {
  static constexpr core::Place kPlace = core::Place::calendarTables;
  static constexpr int kMonths = 12;
  using MonthName = core::FixedString<9>;  // "September" is the longest

  int16_t monthLength[kMonths + 1] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  MonthName monthName[kMonths + 1] = {
      MonthName(""),        MonthName("January"), MonthName("February"), MonthName("March"),
      MonthName("April"),   MonthName("May"),     MonthName("June"),     MonthName("July"),
      MonthName("August"),  MonthName("September"), MonthName("October"), MonthName("November"),
      MonthName("December")};
};

CalendarTables& calendarTables(core::Program& p);

// The start-up step: both tables to their initial values.
void fillCalendarTables(core::Program& p);

void setFebruaryLength(CalendarTables& tables, int16_t year);

}  // namespace calendar
