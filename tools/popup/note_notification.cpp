#include "tools/popup/note_notification.h"

#include <cstdio>

#include "core/alarm_state.h"
#include "core/program.h"
#include "screen/prompt_line.h"

namespace popup {

std::string noteNoticeText(core::Program& p) {
  const core::AlarmState& a = core::alarmState(p);
  char time[16];  // room for any two values the record can hold, not only 00-99
  std::snprintf(time, sizeof time, "%02d:%02d ", a.alarmHour % 100, a.alarmMinute % 100);
  return time + a.armedNote.str();
}

bool notifyNote(core::Program& p) { return p.platform.notifier.send(kNoticeTitle, noteNoticeText(p)); }

void reportNotifyFailure(core::Program& p, bool passedOn) {
  // Asked every time, so that a failure is reported once and not again
  // with the next note.
  const bool failedSince = p.platform.notifier.failed();
  if (passedOn && !failedSince) return;
  screen::showNotice(p, kNotifyFailedNotice);
}

}  // namespace popup
