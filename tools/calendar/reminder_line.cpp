/*
 * Classifies one calendar line against the reminder window and builds the text and alarm that go
 * with it. A weekday rule is first turned into a dated line, so the same date parsing serves rules
 * and plain entries. Column variables such as sp and c count from 1, with 0 for a missing colon,
 * while string indexes count from 0.
 */
#include "tools/calendar/reminder_line.h"

#include <algorithm>
#include <limits>

#include "tools/calendar/appointment_line.h"
#include "tools/calendar/entry_year.h"
#include "tools/calendar/two_digits.h"
#include "tools/calendar/weekday.h"
#include "core/line_scan.h"
#include "core/numeric_value.h"

namespace calendar {

namespace {

constexpr int kLineWidth = 80;
constexpr int kRuleEqualsFirst = 5, kRuleEqualsLast = 7;
constexpr int kPrefixedBlank = 9;  // "04/03/89 " before the rule

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts as well as pads: a rule line that fills all 80 columns loses its last nine to the date
// prefix.
std::string fitted(std::string s) {
  s.resize(kLineWidth, ' ');
  return s;
}

// A plain cast would wrap a year such as 32900 to a negative one; clamping keeps it far in the
// future at 32767.
int16_t clampYear(int32_t year) {
  return int16_t(std::clamp<int32_t>(year, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

std::string fullDate(int16_t month, int16_t day, int32_t year) {
  return twoDigits(month) + "/" + twoDigits(day) + "/" + twoDigits(year - 1900);
}

int usedEnd(std::string_view line) { return core::lastNonBlank(line, 1, ' '); }

struct RuleDate {
  int16_t month, day, year;
};

// A month after "=" that is behind today's belongs to next year, and so does a day already gone in
// the current month. The day is then worked out again, because weekdays shift from year to year.
RuleDate nextOccurrence(CalendarTables& tables, std::string_view line, int16_t weekday, const Date& today) {
  int16_t month = today.month;
  for (int e = kRuleEqualsFirst; e <= kRuleEqualsLast; ++e)
    if (line[size_t(e - 1)] == '=') {
      month = core::numericInteger(line.substr(size_t(e)));
      break;
    }
  int16_t year = month < today.month ? int16_t(today.year + 1) : today.year;
  const int16_t n = core::numericInteger(columns(line, 4, 5));
  int16_t day = ruleDay(tables, month, year, weekday, n);
  if (month == today.month && year == today.year && day < today.day) {
    ++year;
    day = ruleDay(tables, month, year, weekday, n);
  }
  return RuleDate{month, day, year};
}

}  // namespace

ReminderLine reminderLine(CalendarTables& tables, std::string_view original, const ReminderWindow& w) {
  ReminderLine out;
  std::string line = fitted(std::string(original));
  out.text = line;
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) {
    out.kind = ReminderLine::Kind::Kept;
    return out;
  }
  int sp = int(blank) + 1;
  if (sp == 1 || sp > kBlankLimit) return out;  // NotEntry

  if (const int16_t weekday = dayCodeOf(line)) {
    const RuleDate rule = nextOccurrence(tables, line, weekday, w.today);
    line = fitted(fullDate(rule.month, rule.day, rule.year) + " " + line);
    // The first blank is now the one after the prefix, and sp has to follow it because it bounds
    // the year field.
    sp = kPrefixedBlank;
  }
  out.text = line;
  const DateFieldMarks m = dateFieldMarks(line);
  const size_t colonAt = line.find(':');
  const int c = colonAt == std::string::npos ? 0 : int(colonAt) + 1;
  const std::string& l0 = line;

  if (!isDigit(line[0])) return out;  // NotEntry

  int16_t month = w.today.month, day = 0;
  int32_t year = w.today.year;
  // Without a slash, a colon in column 2 or 3 means the line opens with a time and applies today;
  // otherwise its number is a day of the current month. With one slash, an earlier month means
  // next year, so in December "01/05" is still ahead.
  if (m.s1 == 0) {
    day = (c == 2 || c == 3) ? w.today.day : core::numericInteger(columns(line, 1, 2));
  } else {
    month = core::numericInteger(columns(line, 1, 2));
    day = core::numericInteger(columns(line, m.s1 + 1, m.s1 + 2));
    if (m.s2 > 0)
      year = entryYear(columns(line, m.s2 + 1, sp), w.today.year);
    else if (month < w.today.month)
      year = w.today.year + 1;
  }
  if (day <= 0) {
    out.kind = ReminderLine::Kind::Kept;
    return out;
  }

  const DayNumber t = dayNumber(w.today.month, w.today.day, w.today.year);
  const DayNumber j = dayNumber(month, day, clampYear(year));
  // Both ends count: with days = 0 only today's entries are due.
  const bool due = t <= j && j <= t + w.days;
  out.kind = due ? ReminderLine::Kind::Due : ReminderLine::Kind::NotDue;
  // Sorting moves the year by fixed columns, so every due line needs mm/dd/yy in front: "15 Pay"
  // in March 1989 becomes "03/15/89 Pay".
  if (due && w.sorting) out.text = fitted(fullDate(month, day, year) + line.substr(size_t(sp - 1)));

  // The tests on c come first, since c = 0 would index before the text. In "03/15/89 10:30
  // Standup" c is 12, so the copy starts at index 9, the "1" of the hour.
  if (((due && c > 3) || c == 2 || c == 3) && isDigit(l0[size_t(c - 2)])) {
    const std::string head = twoDigits(month) + "/" + twoDigits(day) + " ";
    const int end = usedEnd(l0);
    // A one-digit hour gets its leading zero, so the entry's fields stand
    // in their columns.
    if (c == 2)
      out.alarm = head + "0" + l0.substr(0, size_t(end));
    else
      out.alarm = head + l0.substr(size_t(c - 3), size_t(end - (c - 3)));
  }
  return out;
}

}  // namespace calendar
