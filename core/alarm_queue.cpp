#include "core/alarm_queue.h"

#include <algorithm>

#include "core/alarm_state.h"
#include "core/program.h"

namespace core {

void AlarmQueue::clear() {
  for (int i = 1; i <= kSlots; ++i) slots[i] = Entry{};
}

void AlarmQueue::rotate() { std::rotate(slots + 1, slots + 2, slots + kSlots + 1); }

AlarmQueue& alarmQueue(Program& p) { return p.data.get<AlarmQueue>(); }

bool appendAlarm(AlarmQueue& queue, AlarmState& state, std::string_view entryText) {
  if (state.alarmCount < 0 || state.alarmCount >= AlarmQueue::kSlots) return false;
  ++state.alarmCount;
  queue.setSlot(state.alarmCount, entryText);
  return true;
}

}  // namespace core
