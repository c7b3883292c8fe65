/*
 * Checks whether the armed alarm is due and delivers it in one of two ways: key text goes through
 * typeKeys, while a note is shown and rung until a key is pressed. Both ways read the armed fields
 * of AlarmState and finish by arming the next queue entry, so whatever needs the current entry has
 * to run before armNextAlarm.
 */
#include "tools/popup/deliver_alarm.h"

#include <string>

#include "core/alarm_state.h"
#include "core/program.h"
#include "kernel/kernel_interface.h"
#include "tools/popup/alarm_mark.h"
#include "tools/popup/arm_next_alarm.h"
#include "tools/popup/go_to_sleep.h"
#include "tools/popup/note_notification.h"
#include "tools/popup/pop_up_state.h"
#include "tools/popup/type_keys.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/sounds.h"
#include "screen/status_line.h"

namespace popup {

namespace {

constexpr int kStatusRow = 25;
constexpr int kNoteCentre = 43;

void ringUntilKey(core::Program& p) {
  PopUpState& s = popUpState(p);
  const screen::SoundSettings& snd = screen::sounds(p);
  const uint8_t shown = screen::statusLine(p).shownShiftState;
  screen::ScreenWriter w(p);
  // The first pass always rings, even for a second note in the same second.
  s.lastTime = "";
  for (;;) {
    if (p.platform.keyboard.readKeyNoWait()) return;  // the stopping key goes nowhere
    const std::string now = p.platform.clock.timeText();
    // The loop can come round more than once in a second; comparing the text limits it to one ring
    // and one redraw per change of time.
    if (now != s.lastTime.view()) {
      // The quiet option leaves base and duration 0, and nothing sounds.
      if (snd.toneDuration > 0) p.platform.speaker.sound(snd.toneBase + shown, snd.toneDuration);
      s.lastTime = now;
      w.write(now, 0, kStatusRow, 1, screen::colors(p).highlightAttr);
    }
    p.platform.keyboard.idleUntilNextSecond();
  }
}

}  // namespace

void refreshIndicatorAndCursor(core::Program& p) {
  screen::showShiftState(p, p.platform.keyboard.shiftFlags());
  if (p.editor.insertMode)
    screen::setInsertCursor(p);
  else
    screen::setOvertypeCursor(p);
}

bool deliverAlarm(core::Program& p) {
  core::AlarmState& a = core::alarmState(p);
  // Day 0 means nothing is armed, so checkAlarmDue returns early until armNextAlarm holds another
  // entry.
  a.alarmDay = 0;
  setAlarmMark(p, false);
  if (!a.armedKeys.empty()) {
    popUpState(p).keysToType = a.armedKeys.view();
    a.armedKeys = "";
    typeKeys(p);
    armNextAlarm(p);
    return true;
  }
  const screen::ColorScheme& c = screen::colors(p);
  screen::ScreenWriter w(p);
  w.write(std::string(80, ' '), 0, kStatusRow, 1, c.highlightAttr);
  const std::string note = a.armedNote.str();
  // Centres the note on column 43: one of 20 characters starts at column 33.
  w.write(note, 0, kStatusRow, kNoteCentre - int(note.size()) / 2, c.normalAttr);
  // Out of the window too, before the first ring; nothing waits for it.
  const bool passedOn = notifyNote(p);
  ringUntilKey(p);
  kernel::disarmAlarm(p);
  armNextAlarm(p);
  refreshIndicatorAndCursor(p);
  reportNotifyFailure(p, passedOn);
  return false;
}

void checkAlarmDue(core::Program& p) {
  const core::AlarmState& a = core::alarmState(p);
  if (a.alarmDay == 0) return;
  const platform::TimeOfDay now = p.platform.clock.time();
  const platform::Date today = p.platform.clock.date();
  // An alarm for 14:30 passes this test from 14:30 to 14:59 on its day, so a check that comes some
  // minutes late still delivers it.
  if (now.hour != a.alarmHour || now.minute < a.alarmMinute || today.day != a.alarmDay) return;
  p.data.get<kernel::KernelCallBlock>().kernelArg2 = int16_t(kernel::WakeReason::Alarm);
  // After a keystroke alarm the program must sleep again, so that the interrupted program can read
  // the keys.
  if (deliverAlarm(p)) goToSleep(p);
}

}  // namespace popup
