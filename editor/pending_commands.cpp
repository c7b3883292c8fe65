// Commands wired to their keys before their own parts are built.  Whoever
// builds one deletes its line here.
#include "calendar/calendar_page.h"
#include "config/function_keys.h"
#include "core/program.h"

namespace calendar {
void calendarCommand(core::Program&) {}
void dateStampCommand(core::Program&) {}
}  // namespace calendar

namespace config {
void functionKeyCommand(core::Program&, uint8_t) {}
}  // namespace config
