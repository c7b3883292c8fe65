#pragma once
#include <vector>

#include "tools/ics/appointment.h"
#include "tools/ics/calendar_text.h"

namespace ics {

// The days a conversion covers: first to first + days, both included.
struct ImportWindow {
  CivilDate first;
  int days = 365;
  // Events that happen once count only within the window too (the page
  // and the reminder pass need no others); else every one is taken.
  bool singleEventsInWindowOnly = false;
};

struct ImportResult {
  std::vector<Appointment> appointments;
  // Events no appointment can stand for (no start, a rule whose
  // occurrences cannot be listed).
  int unrepresentable = 0;
};

// The events of a calendar as appointments, in local time: an all-day
// event gives a dated entry for each of its days, a timed one a dated
// entry with its start time; a yearly rule on a fixed day a yearly entry,
// a monthly one on a fixed day a monthly entry, "the nth (or last)
// weekday" of every month or of one month a weekday rule, a daily rule at
// a time a daily entry; any other recurrence its occurrences within the
// window, EXDATEs left out and RDATEs added.  An instance that another
// component of the same UID moves (RECURRENCE-ID) is listed as moved.
ImportResult importEvents(const CalendarText& calendar, const ImportWindow& window);

}  // namespace ics
