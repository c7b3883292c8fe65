#include "alarms/alarm_list.h"

namespace alarms {

// The alarm list is bound to Alt-0 and leaves the text as it is.
void alarmCommand(core::Program&) {}

}  // namespace alarms
