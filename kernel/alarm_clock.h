#pragma once
#include <cstdint>

namespace kernel {

struct KernelState;

// The alarm clock of the sleeping kernel.  It never calls DOS from an
// interrupt: the date is learnt when somebody calls DOS anyway, the time of
// day comes from the BIOS tick count.  No year is kept.

// Month and day (today, or a date being set) against the alarm's: a later
// month, or the same month and a later day, means the alarm's day is past.
void compareAlarmDate(KernelState& s, uint8_t month, uint8_t day);

// Minutes after midnight for a tick count: ticks x 16 / 17478.
uint16_t minutesFromTicks(uint32_t ticks);

// The first tick count at which minutesFromTicks reaches minutes.
uint32_t firstTickOfMinute(uint16_t minutes);

// The timer's view: due when the date is past, or on the day at or after
// the alarm's minute.
bool alarmDue(const KernelState& s, uint32_t ticks);

// The first hour after midnight (high word of the tick count 0) asks for
// the date to be learnt again at the next DOS call.
void noteMidnight(KernelState& s, uint16_t tickCountHigh);

// armAlarm's first half: the time and date to watch (the caller then
// compares the date or takes the alarm's day as today).
void storeAlarm(KernelState& s, int16_t month, int16_t day, int16_t hour, int16_t minute);
// disarmAlarm, and the pop-up after the alarm fired: everything forgotten.
void forgetAlarm(KernelState& s);

}  // namespace kernel
