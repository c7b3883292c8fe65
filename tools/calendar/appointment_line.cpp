/*
 * Finds the date field, day code and column ranges of an appointment line, using 1-based positions
 * with 0 for none.
 */
#include "tools/calendar/appointment_line.h"

namespace calendar {

namespace {

// The result is 1-based but from is 0-based, so passing an earlier result resumes just after that
// character. In "12/25/24 X" the marks are 3, 6 and 9.
int position(std::string_view line, char c, size_t from = 0) {
  const size_t i = line.find(c, from);
  return i == std::string_view::npos ? 0 : int(i) + 1;
}

}  // namespace

DateFieldMarks dateFieldMarks(std::string_view line) {
  DateFieldMarks m;
  m.s1 = position(line, '/');
  if (m.s1 > kSlashLimit) m.s1 = 0;
  if (m.s1 > 0) {
    m.s2 = position(line, '/', size_t(m.s1));
    if (m.s2 > kSlashLimit) m.s2 = 0;
  }
  m.sp = position(line, ' ');
  return m;
}

namespace {
constexpr std::string_view kDayCodes[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
}

int16_t dayCodeOf(std::string_view line) {
  const std::string_view head = line.substr(0, 3);
  for (int i = 0; i < 7; ++i)
    if (head == kDayCodes[i]) return int16_t(i + 1);
  return 0;
}

std::string_view dayCode(int weekday) { return kDayCodes[weekday - 1]; }

std::string_view columns(std::string_view line, int from, int to) {
  if (from < 1) from = 1;
  if (to > int(line.size())) to = int(line.size());
  // Also catches a start beyond the line's end, where substr could throw.
  if (to < from) return {};
  return line.substr(size_t(from - 1), size_t(to - from + 1));
}

}  // namespace calendar
