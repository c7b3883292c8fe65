#include "tools/calendar/reminder_pass.h"

#include <optional>
#include <string>
#include <vector>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "tools/calendar/calendar_source.h"
#include "tools/calendar/calendar_steps.h"
#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/holiday_file.h"
#include "tools/calendar/reminder_line.h"
#include "core/load_state.h"
#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "tools/filemanager/line_sort.h"
#include "tools/files/file_load.h"
#include "tools/files/name_field.h"
#include "tools/popup/arm_next_alarm.h"

namespace calendar {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
// The look-ahead of a calendar read for loading only.
constexpr int kCalendarYear = 365;
// What a removed line becomes before the sort moves it past every date.
constexpr char kZ = 'z';

bool isZLine(std::string_view line) { return line.find_first_not_of(kZ) == std::string_view::npos; }

std::string createEmptyHolidayFile(core::Program& p) {
  const std::string path = ownHolidayFile(p);
  uint16_t handle = 0;
  if (uint16_t error = errors::createFile(p, path, handle)) errors::reportDosError(p, error, step::kCreateHolidays);
  if (uint16_t error = errors::closeFile(p, handle)) errors::reportDosError(p, error, step::kCreateHolidays);
  return path;
}

void appendHolidays(core::Program& p) {
  std::string holidays = findHolidayFile(p);
  if (holidays.empty()) holidays = createEmptyHolidayFile(p);
  struct AppendingOff {
    core::EditorState& e;
    ~AppendingOff() { e.appendMode = false; }
  } off{p.editor};
  p.editor.appendMode = true;
  files::loadTextFile(p, holidays);
  files::showNameField(p, holidays);
}

void markDue(core::EditorState& e, int line) {
  if (e.blockStartLine == 0) e.blockStartLine = int16_t(line);
  e.blockEndLine = int16_t(line);
}

// Lines as yymm/dd... so that sorting orders by year, month and day, and back.
void yearToFront(core::TextBuffer& t, int last) {
  for (int i = 1; i <= last; ++i) {
    const std::string l(t.line(i));
    t.setLine(i, l.substr(6, 2) + l.substr(0, 6) + l.substr(8));
  }
}

void yearToBack(core::TextBuffer& t, int last) {
  for (int i = 1; i <= last; ++i) {
    const std::string l(t.line(i));
    t.setLine(i, l.substr(2, 6) + l.substr(0, 2) + l.substr(8));
  }
}

void sortDueLines(core::Program& p) {
  core::TextBuffer& t = p.text;
  core::EditorState& e = p.editor;
  e.blockStartLine = 1;
  e.blockEndLine = t.lineCount;
  e.blockLeftColumn = 1;
  e.blockRightColumn = kWidth;
  e.cursorColumn = 1;
  yearToFront(t, t.lineCount);
  filemanager::sortLines(p, 1);
  for (int k = 1; k <= t.lineCount; ++k) {
    if (!isZLine(t.line(k))) continue;
    for (int i = k; i <= t.lineCount; ++i) t.blankLine(i);
    t.lineCount = int16_t(k - 1);
    e.blockEndLine = int16_t(k - 1);
    break;
  }
  yearToBack(t, t.lineCount);
  // Nothing was due: an empty list has no block to show.
  if (t.lineCount == 0) e.blockStartLine = e.blockEndLine = e.blockLeftColumn = e.blockRightColumn = 0;
  cleanReminderLines(p);
}

}  // namespace

ReminderOutcome reminderPass(core::Program& p, std::string_view file, ReminderSettings settings) {
  core::TextBuffer& t = p.text;
  core::EditorState& e = p.editor;
  ReminderOutcome outcome;
  if (isCalendarSource(p, file)) {
    // Another program's calendar, for the days the pass looks ahead.
    const int days = settings.days == kLoadOnlyDays ? kCalendarYear : settings.days;
    std::optional<std::vector<std::string>> lines;
    // A calendar that does not read is reported as a load that fails is.
    errors::runStep(p, errors::step::kLoadFile, [&] {
      if (errors::takeErrorPending(p)) return;
      lines = calendarSourceLines(p, file, today(p), days, errors::step::kLoadFile);
    });
    if (!lines) return outcome;
    files::loadUnnamedText(p, *lines);
  } else {
    uint32_t length = 0;
    const bool opens = errors::fileLength(p, file, length) == 0;
    // A file that does not open is reported by the load (" not found").
    files::loadTextFile(p, file);
    if (!opens) return outcome;
  }
  outcome.loaded = true;
  const int16_t ownLines = t.lineCount;
  appendHolidays(p);
  // Holidays appended, rules dated or the list cut: the text is no longer
  // the file it is named after.
  struct MarkWhenChanged {
    core::Program& p;
    bool changed;
    ~MarkWhenChanged() {
      // Saving it over that file then asks first.
      if (changed) core::loadState(p).partOf = p.editor.fileName;
    }
  } mark{p, t.lineCount != ownLines};
  // The appending load left the window on the holidays: the list is read
  // from its top.
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  e.cursorLine = 1;
  e.cursorColumn = e.leftMargin;
  if (settings.days == kLoadOnlyDays) return outcome;

  core::AlarmQueue& queue = core::alarmQueue(p);
  core::AlarmState& state = core::alarmState(p);
  state.alarmCount = 0;
  ReminderWindow window{today(p), settings.days, settings.sorting};
  CalendarTables& tables = calendarTables(p);
  for (int i = 1; i <= t.lineCount; ++i) {
    const ReminderLine r = reminderLine(tables, t.line(i), window);
    using Kind = ReminderLine::Kind;
    if (r.kind == Kind::Due) markDue(e, i);
    if (settings.sorting && (r.kind == Kind::NotEntry || r.kind == Kind::NotDue)) {
      t.setLine(i, std::string(kWidth, kZ));
      mark.changed = true;
    } else if (r.text != t.line(i)) {
      t.setLine(i, r.text);
      mark.changed = true;
    }
    if (!r.alarm.empty()) core::appendAlarm(queue, state, r.alarm);
  }
  if (!settings.sorting) {
    if (e.blockStartLine > 0) {
      e.blockLeftColumn = 1;
      e.blockRightColumn = kWidth;
      popup::armNextAlarm(p);
    }
    return outcome;
  }
  sortDueLines(p);
  mark.changed = true;
  return outcome;
}

void cleanReminderLines(core::Program& p) {
  core::TextBuffer& t = p.text;
  for (int i = 1; i <= t.lineCount; ++i) {
    std::string l(t.line(i).substr(0, size_t(t.usedLength[i])));
    if (const size_t bar = l.find('|'); bar != std::string::npos) l[bar] = ' ';
    std::string shrunk;
    bool inText = false;  // blanks before the first word stay
    for (char c : l) {
      if (c == ' ' && inText && shrunk.back() == ' ') continue;
      inText = inText || c != ' ';
      shrunk.push_back(c);
    }
    std::string cleaned;
    for (char c : shrunk)
      if (c != '_') cleaned.push_back(c);
    t.setLine(i, cleaned);
  }
}

}  // namespace calendar
