#include "editor/commands/program_hooks.h"

#include "alarms/alarm_edit.h"
#include "core/program.h"
#include "popup/deliver_alarm.h"

namespace editor::commands {

void connectProgramHooks(core::Program& p) {
  p.checkAlarmDue = popup::checkAlarmDue;
  p.finishAlarmEdit = alarms::finishAlarmEdit;
}

}  // namespace editor::commands
