// Commands wired to their keys before their own parts are built.  Whoever
// builds one deletes its line here.
#include "alarms/alarm_list.h"
#include "alarms/screen_lock.h"
#include "calendar/calendar_page.h"
#include "core/program.h"
#include "popup/type_into_dos.h"

namespace popup {
void typeIntoDos(core::Program&) {}
}  // namespace popup

namespace calendar {
void calendarCommand(core::Program&) {}
void dateStampCommand(core::Program&) {}
}  // namespace calendar

namespace alarms {
void alarmCommand(core::Program&) {}
void screenLockCommand(core::Program&) {}
}  // namespace alarms
