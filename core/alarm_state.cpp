#include "core/alarm_state.h"

#include "core/program.h"

namespace core {

void AlarmState::hold(const AlarmEntry& e) {
  alarmMonth = e.month;
  alarmDay = e.day;
  alarmHour = e.hour;
  alarmMinute = e.minute;
  armedNote = e.note.view();
  armedKeys = e.keys.view();
}

AlarmState& alarmState(Program& p) { return p.data.get<AlarmState>(); }

}  // namespace core
