/*
 * Converts between appointments and the 80-column text lines that hold them. appointmentLineOf
 * builds the date field by the appointment's kind and adds the time and summary;
 * readAppointmentLine cuts a line at the blank after its date field, tells the kind from the shape
 * of that field, and then looks for a time in the rest. The two must stay in step: a date or place
 * that the reader would refuse is not written at all. The line holds the PC's characters and the
 * appointment UTF-8, so the text is converted each way.
 */
#include "tools/calendar/appointment_record.h"

#include <cctype>

#include "core/numeric_value.h"
#include "tools/calendar/appointment_line.h"
#include "tools/calendar/entry_year.h"
#include "tools/calendar/summary_text.h"
#include "tools/calendar/two_digits.h"

namespace calendar {

namespace {

using Kind = ics::Appointment::Kind;
constexpr size_t kLineWidth = 80;
constexpr int kEqualsLimit = 7;
constexpr std::string_view kKeystrokeMark = "stuff:";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool validDate(int year, int month, int day) { return ics::isDay({year, month, day}); }
// A day of every year, or of leap years only (29 February).
bool yearlyDay(int month, int day) { return validDate(2000, month, day); }

std::string timeText(const ics::ClockTime& t) { return twoDigits(t.hour) + ":" + twoDigits(t.minute); }

// hh:mm or h:mm at the start of text, the colon at `colon` (0-based).
std::optional<ics::ClockTime> timeAt(std::string_view text, size_t colon) {
  // colon + 2 must be an index inside text, so that both minute digits exist before they are read.
  // One or two hour digits are allowed: 9:05 has its colon at 1, 10:30 at 2.
  if (colon < 1 || colon > 2 || colon + 2 >= text.size() || !isDigit(text[colon + 1]) || !isDigit(text[colon + 2]))
    return std::nullopt;
  for (size_t i = 0; i < colon; ++i)
    if (!isDigit(text[i])) return std::nullopt;
  const int hour = core::numericInteger(text.substr(0, colon));
  const int minute = core::numericInteger(text.substr(colon + 1, 2));
  if (hour > 23 || minute > 59) return std::nullopt;
  return ics::ClockTime{hour, minute};
}

// A dated line's year field for a four-digit year: two digits, when the
// readers' window (entryYear) takes them back as that year.
std::optional<std::string> yearText(int year, int todayYear) {
  const std::string digits = twoDigits(year - 1900);
  // The digits are read back before they are accepted: when entryYear makes another year of them,
  // the line would stand for a wrong date, so there is none.
  if (entryYear(digits, int16_t(todayYear)) != year) return std::nullopt;
  return digits;
}

// The year a field of one to three digits stands for, as the readers take it.
std::optional<int> yearOfField(std::string_view field, int todayYear) {
  if (field.empty() || field.size() > 3) return std::nullopt;
  for (char c : field)
    if (!isDigit(c)) return std::nullopt;
  return entryYear(field, int16_t(todayYear));
}

std::string trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  // Text of blanks alone gives npos here, and substr would throw on it.
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

std::optional<std::string> appointmentLineOf(const ics::Appointment& a, const Date& today) {
  std::string field;
  switch (a.kind) {
    case Kind::Dated: {
      if (!validDate(a.date.year, a.date.month, a.date.day)) return std::nullopt;
      const std::optional<std::string> year = yearText(a.date.year, today.year);
      if (!year) return std::nullopt;
      field = twoDigits(a.date.month) + "/" + twoDigits(a.date.day) + "/" + *year;
      break;
    }
    case Kind::Yearly:
      if (!yearlyDay(a.date.month, a.date.day)) return std::nullopt;
      field = twoDigits(a.date.month) + "/" + twoDigits(a.date.day);
      break;
    case Kind::Monthly:
      if (a.date.day < 1 || a.date.day > 31) return std::nullopt;
      field = twoDigits(a.date.day);
      break;
    case Kind::Daily:
      // The time is the date field of a daily entry, so without one there is nothing to write.
      if (!a.time) return std::nullopt;
      field = timeText(*a.time);
      break;
    case Kind::WeekdayRule:
      // nth counts from the month's start (1 to 5) or from its end (-1 is the last), and ruleMonth
      // 0 means every month. The second Monday of May becomes MON2=05, the last Monday of every
      // month MON-1.
      if (a.weekday < 1 || a.weekday > 7 || a.nth == 0 || a.nth > 5 || a.nth < -5 || a.ruleMonth < 0 ||
          a.ruleMonth > 12)
        return std::nullopt;
      field = std::string(dayCode(a.weekday)) + std::to_string(a.nth);
      if (a.ruleMonth > 0) field += "=" + twoDigits(a.ruleMonth);
      break;
  }
  std::string line = field + " ";
  if (a.time && a.kind != Kind::Daily) line += timeText(*a.time) + " ";
  line += pcTextOf(a.summary);
  // Cut first, trim after: the cut can itself leave a blank at the end.
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  line.erase(line.find_last_not_of(' ') + 1);
  // A summary of nothing still leaves the blank that ends the date field.
  if (line == field) line += " ";
  return line;
}

LineReading readAppointmentLine(std::string_view line, const Date& today) {
  LineReading free;
  free.freeText = true;
  const DateFieldMarks m = dateFieldMarks(line);
  // sp is the 1-based column of the blank that ends the date field. Past this check it is at least
  // 2, so line[0] exists and dateField is not empty.
  if (line.substr(0, 2) == "  " || m.sp <= 1 || m.sp > kBlankLimit) return free;
  ics::Appointment a;
  std::string_view rest = line.substr(size_t(m.sp));
  const std::string_view dateField = line.substr(0, size_t(m.sp - 1));
  if (const int16_t code = dayCodeOf(line)) {
    // Columns 4 and 5 follow the three-letter code: "2" in MON2, "2=" in MON2=05, "-1" in MON-1.
    const std::string_view place = columns(dateField, 4, 5);
    int nth = 0;
    if (!place.empty() && isDigit(place[0])) nth = place[0] - '0';
    else if (place.size() == 2 && place[0] == '-' && isDigit(place[1])) nth = -(place[1] - '0');
    if (nth == 0 || nth > 5 || nth < -5) return free;
    const size_t equals = dateField.find('=');
    const size_t placeEnd = nth > 0 ? 4 : 5;
    if (equals == std::string_view::npos) {
      // Refuses a second digit: MON12 gives nth 1 but is 5 long where 4 is expected.
      if (dateField.size() != placeEnd) return free;
    } else {
      const std::string_view month = dateField.substr(equals + 1);
      if (equals != placeEnd || int(equals) + 1 > kEqualsLimit || month.size() != 2 || !isDigit(month[0]) ||
          !isDigit(month[1]))
        return free;
      a.ruleMonth = core::numericInteger(month);
      if (a.ruleMonth < 1 || a.ruleMonth > 12) return free;
    }
    a.kind = Kind::WeekdayRule;
    a.weekday = code;
    a.nth = nth;
  } else if (!isDigit(line[0])) {
    return free;
  } else if (const size_t colon = dateField.find(':'); m.s1 == 0 && colon != std::string_view::npos) {
    const std::optional<ics::ClockTime> t = timeAt(dateField, colon);
    if (!t || dateField.size() != colon + 3) return free;
    a.kind = Kind::Daily;
    a.time = t;
  } else if (m.s1 == 0) {
    for (char c : dateField)
      if (!isDigit(c)) return free;
    a.kind = Kind::Monthly;
    a.date.day = core::numericInteger(dateField);
    if (a.date.day < 1 || a.date.day > 31) return free;
  } else {
    a.date.month = core::numericInteger(dateField);
    // s1 is the 1-based column of the slash, so as an index it is the character after it. In
    // 3/5/89 s1 is 2 and the two characters are "5/", read as 5.
    a.date.day = core::numericInteger(dateField.substr(size_t(m.s1), 2));
    if (m.s2 > 0) {
      const std::optional<int> year = yearOfField(columns(dateField, m.s2 + 1, m.sp - 1), today.year);
      if (!year || !validDate(*year, a.date.month, a.date.day)) return free;
      a.kind = Kind::Dated;
      a.date.year = *year;
    } else {
      if (!yearlyDay(a.date.month, a.date.day)) return free;
      a.kind = Kind::Yearly;
    }
  }
  // The line's first colon after a digit is its time (its alarm rings
  // then).  Right after the date field it is the appointment's time and
  // no part of its summary.
  const std::string text = trimmed(rest);
  if (a.kind != Kind::Daily)
    if (const size_t colon = text.find(':'); colon != std::string::npos && colon > 0 && isDigit(text[colon - 1])) {
      // Takes one or two hour digits before the colon: in "Call 9:15 Bob" the colon is at 6 and
      // start at 5.
      const size_t start = colon >= 2 && isDigit(text[colon - 2]) ? colon - 2 : colon - 1;
      const std::optional<ics::ClockTime> t = timeAt(std::string_view(text).substr(start), colon - start);
      // A third digit after the colon means no time, as in 10:305.
      const bool ends = t && (text.size() == colon + 3 || !isDigit(text[colon + 3]));
      const bool leading = ends && start == 0 && (text.size() == colon + 3 || text[colon + 3] == ' ');
      // Only a time at the very start is taken out of the summary: "10:30 Standup" gives 10:30 and
      // "Standup", while "Call 9:15 Bob" gives 9:15 and keeps its whole text.
      if (leading) {
        a.time = t;
        const std::string after = trimmed(std::string_view(text).substr(colon + 3));
        if (after.find(kKeystrokeMark) != std::string::npos) return {std::nullopt, false, true};
        a.summary = utf8Of(after);
        return {a, false, false};
      }
      if (ends) a.time = t;
    }
  // A line with a time rings as an alarm, and its alarm types keys when
  // the mark stands anywhere in it.
  if (a.time && text.find(kKeystrokeMark) != std::string::npos) return {std::nullopt, false, true};
  a.summary = utf8Of(text);
  return {a, false, false};
}

}  // namespace calendar
