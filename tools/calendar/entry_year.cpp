#include "tools/calendar/entry_year.h"

#include "core/numeric_value.h"

namespace calendar {

namespace {

constexpr int32_t kCentury = 100;
constexpr int32_t kYearsBack = 50;  // the window runs from today's year - 50 to + 49
constexpr int32_t kTwoDigitBase = 1900;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly two digits after any leading blanks, and no decimal part.
bool twoDigitYear(std::string_view field) {
  const size_t at = field.find_first_not_of(' ');
  if (at == std::string_view::npos || field.size() - at < 2) return false;
  if (!isDigit(field[at]) || !isDigit(field[at + 1])) return false;
  return field.size() - at == 2 || (!isDigit(field[at + 2]) && field[at + 2] != '.');
}

}  // namespace

int32_t entryYear(std::string_view yearField, int16_t todayYear) {
  const int32_t value = core::numericInteger(yearField);
  if (!twoDigitYear(yearField)) return kTwoDigitBase + value;
  const int32_t first = int32_t(todayYear) - kYearsBack;
  const int32_t intoWindow = ((value - first) % kCentury + kCentury) % kCentury;
  return first + intoWindow;
}

}  // namespace calendar
