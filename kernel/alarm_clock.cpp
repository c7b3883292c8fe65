#include "kernel/alarm_clock.h"

#include "kernel/kernel_state.h"

namespace kernel {

namespace {
constexpr uint32_t kTicksPerMinuteTimes16 = 17478;  // 1092.375 ticks a minute
}

void compareAlarmDate(KernelState& s, uint8_t month, uint8_t day) {
  s.alarmBits &= uint8_t(~(alarm::kDateReached | alarm::kDatePassed));
  uint8_t alarmMonth = uint8_t(s.watchMonth & 0xFF);
  uint8_t alarmDay = uint8_t(s.watchDay & 0xFF);
  if (month > alarmMonth || (month == alarmMonth && day > alarmDay))
    s.alarmBits |= alarm::kDateReached | alarm::kDatePassed;
  else if (month == alarmMonth && day == alarmDay)
    s.alarmBits |= alarm::kDateReached;
}

uint16_t minutesFromTicks(uint32_t ticks) { return uint16_t(ticks * 16u / kTicksPerMinuteTimes16); }

uint32_t firstTickOfMinute(uint16_t minutes) {
  return uint32_t((uint64_t(minutes) * kTicksPerMinuteTimes16 + 15) / 16);
}

bool alarmDue(const KernelState& s, uint32_t ticks) {
  if (!(s.alarmBits & alarm::kArmed)) return false;
  if (s.alarmBits & alarm::kDatePassed) return true;
  return (s.alarmBits & alarm::kDateReached) && minutesFromTicks(ticks) >= s.watchMinutes;
}

void noteMidnight(KernelState& s, uint16_t tickCountHigh) {
  constexpr uint8_t both = midnight::kSeen | midnight::kDateRefreshPending;
  if (tickCountHigh != 0)
    s.midnightBits &= uint8_t(~both);
  else if (!(s.midnightBits & both))
    s.midnightBits |= both;
}

void storeAlarm(KernelState& s, int16_t month, int16_t day, int16_t hour, int16_t minute) {
  s.alarmBits = 0;
  s.watchMinutes = uint16_t(hour * 60 + minute);
  s.watchMonth = uint16_t(month);
  s.watchDay = uint16_t(day);
}

void forgetAlarm(KernelState& s) {
  s.alarmBits = 0;
  s.watchMinutes = 0;
  s.watchMonth = 0;
  s.watchDay = 0;
  s.midnightBits = 0;
}

}  // namespace kernel
