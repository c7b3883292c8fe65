#pragma once
#include <cstdint>
#include <string_view>

#include "core/alarm_entry.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {

struct AlarmState;
struct Program;

// Ten slots of alarm entry text, numbered 1 to 10 ("" = empty).  Slots 1-9
// wait, slot 1 being the next to arm; slot 10 holds the armed entry.
// Entries keep the order they were added in.
struct AlarmQueue {
  static constexpr core::Place kPlace = core::Place::alarmQueue;
  static constexpr int kSlots = 10;
  static constexpr int kArmedSlot = 10;
  static constexpr int kWaitingSlots = 9;
  using Entry = FixedString<entry::kMaxLength>;

  Entry slots[kSlots + 1];  // entry 0 unused

  std::string_view slot(int i) const { return slots[i].view(); }
  bool isEmpty(int i) const { return slots[i].empty(); }
  void setSlot(int i, std::string_view text) { slots[i] = text; }  // cut at 80 characters
  void clear();

  // Arming takes slot 1: it goes to slot 10, slots 2-10 move up by one.
  // Once every waiting entry has been used, slot 1 is empty.
  void rotate();
};

AlarmQueue& alarmQueue(Program& p);

// Adds an entry after the ones counted in alarmCount, in slot alarmCount + 1,
// and counts it.  With ten counted the entry is ignored (false).
bool appendAlarm(AlarmQueue& queue, AlarmState& state, std::string_view entryText);

}  // namespace core
