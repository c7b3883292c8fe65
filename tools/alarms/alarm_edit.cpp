#include "tools/alarms/alarm_edit.h"

#include <algorithm>
#include <string>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "core/program.h"
#include "editor/clear_command.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/popup/arm_next_alarm.h"
#include "screen/status_line.h"

namespace alarms {

namespace {

constexpr int kListLines = core::AlarmQueue::kSlots;
constexpr std::string_view kEditingTitle = "* * EDITING ALARMS * *";

}  // namespace

void editAlarms(core::Program& p) {
  core::AlarmState& a = core::alarmState(p);
  const core::AlarmQueue& q = core::alarmQueue(p);
  core::TextBuffer& t = p.text;
  editor::clearCommand(p);
  // A change flag still set after the clear command is how a refusal shows; the queue is then
  // untouched.
  if (p.editor.fileChanged) {  // the user kept the text
    a.editingAlarms = false;
    return;
  }
  // A slot's own length stands as the line's, so a blank typed as the
  // last key of a keystroke alarm is kept.
  auto show = [&](int line, int slot) {
    t.setLine(line, q.slot(slot));
    t.usedLength[line] = int16_t(std::min<size_t>(q.slot(slot).size(), core::TextBuffer::kFullWidth));
  };
  show(1, core::AlarmQueue::kArmedSlot);
  for (int slot = 1; slot < core::AlarmQueue::kSlots; ++slot) show(slot + 1, slot);
  t.lineCount = kListLines;
  screen::setFileField(p, kEditingTitle);
  editor::redrawWindow(p);
}

bool finishAlarmEdit(core::Program& p) {
  core::AlarmState& a = core::alarmState(p);
  if (!a.editingAlarms) return false;
  core::AlarmQueue& q = core::alarmQueue(p);
  const core::TextBuffer& t = p.text;
  // Commits the cursor line before the buffer is read, so that its latest typing reaches the
  // queue.
  editor::commitLine(p);
  int last = 0;
  for (int i = 1; i <= kListLines; ++i) {
    const int used = t.usedLength[i];
    q.setSlot(i, used > 0 ? t.line(i).substr(0, size_t(used)) : std::string_view());
    if (used > 0) last = i;
  }
  a.alarmCount = int16_t(last);
  a.editingAlarms = false;
  popup::armNextAlarm(p);
  // Cleared first, so that the clear command has no changes to ask about.
  p.editor.fileChanged = false;
  editor::clearCommand(p);
  return true;
}

}  // namespace alarms
