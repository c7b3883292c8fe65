#pragma once
#include <cstdint>

#include "core/alarm_entry.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {

struct Program;

// The armed alarm as the program sees it (alarmDay 0: nothing armed here),
// the number of entries waiting in the queue, and whether lines 1 to 10 of
// the text hold the alarm list for editing.
struct AlarmState {
  static constexpr Place kPlace = Place::alarmState;
  int16_t alarmMonth = 0, alarmDay = 0, alarmHour = 0, alarmMinute = 0;
  FixedString<entry::kMaxLength> armedNote;
  FixedString<entry::kMaxLength> armedKeys;  // empty when the alarm is a note
  int16_t alarmCount = 0;
  bool editingAlarms = false;

  bool armed() const { return alarmDay != 0; }
  // Takes date, time, note and keys of an entry as the armed alarm.
  void hold(const AlarmEntry& e);
};

AlarmState& alarmState(Program& p);

}  // namespace core
