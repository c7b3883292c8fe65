#include "alarms/alarm_state.h"

#include <string_view>

#include "core/program.h"
#include "screen/status_line.h"

namespace alarms {

void AlarmState::hold(const AlarmEntry& e) {
  alarmMonth = e.month;
  alarmDay = e.day;
  alarmHour = e.hour;
  alarmMinute = e.minute;
  armedNote = e.note.view();
  armedKeys = e.keys.view();
}

AlarmState& alarmState(core::Program& p) { return p.data.get<AlarmState>(); }

void setAlarmMark(core::Program& p, bool armed) {
  constexpr char kArmedMark = '\x01';
  screen::setStatusField(p, screen::status::kAlarmMark, armed ? std::string_view(&kArmedMark, 1) : " ");
}

}  // namespace alarms
