/*
 * Turns a fixed-width date and time into local milliseconds and moves the clock there. Parsing
 * checks length, then digits and separators, then ranges; the clock is touched only once all of
 * them pass.
 */
#include "pc/hardware/clock_setting.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "dates/gregorian.h"
#include "pc/hardware/clock.h"

namespace machine {

namespace {

// Takes exactly n decimal digits, so signs and blanks fail. After a failure value may hold the
// digits read so far.
bool digits(std::string_view s, size_t at, size_t n, int& value) {
  if (at + n > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<int64_t> parseClockSetting(std::string_view s) {
  DateTime t;
  // YYYY-MM-DD HH:MM[:SS]
  if (s.size() != 16 && s.size() != 19) return std::nullopt;
  // The length check guarantees at least 16 characters, so the separators can be indexed directly.
  if (!digits(s, 0, 4, t.year) || s[4] != '-' || !digits(s, 5, 2, t.month) || s[7] != '-' ||
      !digits(s, 8, 2, t.day) || (s[10] != ' ' && s[10] != 'T') || !digits(s, 11, 2, t.hour) || s[13] != ':' ||
      !digits(s, 14, 2, t.minute))
    return std::nullopt;
  if (s.size() == 19 && (s[16] != ':' || !digits(s, 17, 2, t.second))) return std::nullopt;
  // The month is tested before the day, so daysInMonth() is never asked about month 13.
  if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > dates::daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  return Clock::compose(t);
}

void startClockFromEnvironment(Clock& clock, const char* value) {
  if (!value || !*value) return;
  std::optional<int64_t> start = parseClockSetting(value);
  if (!start)
    throw std::runtime_error("VELDRIX_CLOCK=\"" + std::string(value) +
                             "\" is not a date and time like \"1989-03-15 14:29:50\" (1980 to 2099)");
  clock.setNow(*start);
}

}  // namespace machine
