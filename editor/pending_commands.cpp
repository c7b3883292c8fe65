// Commands wired to their keys before their own parts are built.  Whoever
// builds one deletes its line here.
#include "alarms/alarm_list.h"
#include "alarms/screen_lock.h"
#include "config/function_keys.h"
#include "core/program.h"
#include "popup/type_into_dos.h"

namespace popup {
void typeIntoDos(core::Program&) {}
}  // namespace popup

namespace alarms {
void alarmCommand(core::Program&) {}
void screenLockCommand(core::Program&) {}
}  // namespace alarms

namespace config {
void functionKeyCommand(core::Program&, uint8_t) {}
}  // namespace config
