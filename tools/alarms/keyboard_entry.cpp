/*
 * Asks for time, date and note on the prompt row, then arms the alarm and stores it as text in the
 * armed slot. Nothing in the alarm state changes until all three answers are in, which is why
 * Escape before that needs no undoing. For a note that is just the stuff mark, captureKeystrokes
 * supplies the keys.
 */
#include "tools/alarms/keyboard_entry.h"

#include <string>

#include "tools/alarms/keystroke_capture.h"
#include "core/numeric_value.h"
#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "core/program.h"
#include "kernel/kernel_interface.h"
#include "tools/popup/alarm_mark.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace alarms {

namespace {

constexpr int kRow = 25;
constexpr size_t kFieldText = 5;  // hh:mm, mm/dd
constexpr double kLatestHour = 24, kLatestMinute = 59;

// Counts columns from 1, and gives an empty view when the text ends before them, where substr
// would throw: columns 4 and 5 of "07:30" are "30".
std::string_view columns(std::string_view text, size_t from, size_t width) {
  return from - 1 < text.size() ? text.substr(from - 1, width) : std::string_view();
}

struct Typed {
  std::string text;
  bool escaped;
};

Typed ask(core::Program& p, const std::string& prompt) {
  screen::LineAnswer a = screen::inputLine(p, prompt);
  return {a.text, a.escaped()};
}

}  // namespace

EntryEnd keyboardEntry(core::Program& p) {
  const std::string now = p.platform.clock.timeText().substr(0, kFieldText);
  const Typed time = ask(p, "Time to pop up: (now " + now + ") ");
  if (time.escaped) return EntryEnd::Done;
  // The length is tested first, so both fields exist when they are read. Only the upper limits are
  // checked here, and the separator in column 3 is not looked at.
  if (time.text.size() < kFieldText || core::numericValue(columns(time.text, 1, 2)) > kLatestHour ||
      core::numericValue(columns(time.text, 4, 2)) > kLatestMinute)
    return EntryEnd::StartAgain;
  const std::string w = time.text.substr(0, kFieldText);
  const int16_t hour = core::numericInteger(columns(w, 1, 2));
  const int16_t minute = core::numericInteger(columns(w, 4, 2));

  const screen::ColorScheme& c = screen::colors(p);
  // Repeats from the date for a date out of range or Escape at the note; the time already given is
  // kept.
  for (;;) {
    const std::string today = p.platform.clock.dateText().substr(0, kFieldText);
    const Typed date = ask(p, "Date to pop up: (mm/dd - default: " + today + ") ");
    if (date.escaped) return EntryEnd::Done;
    // An answer under five characters means today, so "3/5" is not read as a date; it has to be
    // "03/05".
    const std::string d = date.text.size() < kFieldText ? today : date.text.substr(0, kFieldText);
    const int16_t month = core::numericInteger(columns(d, 1, 2));
    const int16_t day = core::numericInteger(columns(d, 4, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) continue;

    // Blanks the whole row, then writes the label itself, so the note is asked for with an empty
    // prompt.
    screen::ScreenWriter(p).write(std::string(80, ' '), 0, kRow, 1, c.highlightAttr);
    p.platform.screen.setCursor(kRow, 1);
    p.platform.screen.consoleWrite("Pop-up Note: ", c.highlightAttr);
    const Typed note = ask(p, "");
    if (note.escaped) continue;

    core::AlarmState& a = core::alarmState(p);
    a.alarmMonth = month;
    a.alarmDay = day;
    a.alarmHour = hour;
    a.alarmMinute = minute;
    kernel::armAlarm(p, {month, day, hour, minute});
    a.armedNote = note.text;
    popup::setAlarmMark(p, true);
    // The note must equal the mark exactly; a longer note that merely contains it records no keys.
    const std::string keys = note.text == core::entry::kStuffMark ? captureKeystrokes(p) : std::string();
    a.armedKeys = keys;
    // Slot text is date, time, note and keys: "03/05 07:30 " and then the note, with the keys
    // directly behind it.
    core::alarmQueue(p).setSlot(core::AlarmQueue::kArmedSlot, d + " " + w + " " + note.text + keys);
    screen::updateStatusLine(p);
    return EntryEnd::Done;
  }
}

}  // namespace alarms
