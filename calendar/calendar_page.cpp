#include "calendar/calendar_page.h"

namespace calendar {

// The calendar page and the date stamp are bound to their keys and leave
// the text as it is.
void calendarCommand(core::Program&) {}
void dateStampCommand(core::Program&) {}

}  // namespace calendar
