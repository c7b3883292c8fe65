#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "tools/ics/appointment.h"

namespace ics {

struct ExportEntry {
  Appointment appointment;
  // What the UID is made from: the same line gives the same UID.
  std::string uidSource;
};

// One VCALENDAR (CR LF line ends) with a VEVENT per entry: dated entries
// on their day, the others as RRULEs starting at their first occurrence
// on or after the first of today's month; a time makes the start a
// floating local time with a VALARM at it, else the event is all-day.
// Identical uidSource texts are told apart by their order.
// An entry with no day to start on (a fifth weekday no month of the next
// years has) is left out and counted.
struct ExportResult {
  std::string text;
  int skipped = 0;
};
ExportResult exportCalendar(const std::vector<ExportEntry>& entries, const CivilDate& today, time_t now);

}  // namespace ics
