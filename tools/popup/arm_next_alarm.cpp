#include "tools/popup/arm_next_alarm.h"

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "core/program.h"
#include "kernel/kernel_interface.h"
#include "tools/popup/alarm_mark.h"

namespace popup {

void armNextAlarm(core::Program& p) {
  core::AlarmQueue& q = core::alarmQueue(p);
  core::AlarmState& s = core::alarmState(p);
  if (q.isEmpty(1)) {
    setAlarmMark(p, false);
    s.alarmDay = 0;
    kernel::disarmAlarm(p);
    return;
  }
  s.hold(core::parseAlarmEntry(q.slot(1)));
  kernel::armAlarm(p, {s.alarmMonth, s.alarmDay, s.alarmHour, s.alarmMinute});
  setAlarmMark(p, true);
  // Entries put in place by hand are not counted; the count never goes below none.
  if (s.alarmCount > 0) --s.alarmCount;
  q.rotate();
}

}  // namespace popup
