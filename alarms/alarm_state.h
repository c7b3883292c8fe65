#pragma once
#include <cstdint>

#include "alarms/alarm_entry.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace alarms {

// The armed alarm as the program sees it (alarmDay 0: nothing armed here)
// and the number of entries waiting in the queue.
struct AlarmState {
  static constexpr core::Slot kSlot = core::Slot::alarmState;
  int16_t alarmMonth = 0, alarmDay = 0, alarmHour = 0, alarmMinute = 0;
  core::FixedString<entry::kMaxLength> armedNote;
  core::FixedString<entry::kMaxLength> armedKeys;  // empty when the alarm is a note
  int16_t alarmCount = 0;

  bool armed() const { return alarmDay != 0; }
  // Takes date, time, note and keys of an entry as the armed alarm.
  void hold(const AlarmEntry& e);
};

AlarmState& alarmState(core::Program& p);

// The alarm-armed mark in status column 80: character 1 or a blank.
void setAlarmMark(core::Program& p, bool armed);

}  // namespace alarms
