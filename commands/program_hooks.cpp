#include "commands/program_hooks.h"

#include "tools/alarms/alarm_edit.h"
#include "core/program.h"
#include "tools/popup/deliver_alarm.h"

namespace commands {

void connectProgramHooks(core::Program& p) {
  p.checkAlarmDue = popup::checkAlarmDue;
  p.finishAlarmEdit = alarms::finishAlarmEdit;
}

}  // namespace commands
