#include "tools/calendar/record_year.h"

#include <cctype>

#include "core/numeric_value.h"
#include "tools/calendar/two_digits.h"

namespace calendar {

namespace {

// Two digits mean the year ending in them within 50 years before and 49
// after today's year.
int windowYear(int twoDigits, int todayYear) {
  int year = todayYear - todayYear % 100 + twoDigits;
  if (year < todayYear - 50) year += 100;
  if (year > todayYear + 49) year -= 100;
  return year;
}

}  // namespace

std::optional<std::string> yearText(int year, int todayYear) {
  const std::string digits = twoDigits(year - 1900);
  if (yearOfField(digits, todayYear) != year) return std::nullopt;
  return digits;
}

std::optional<int> yearOfField(std::string_view field, int todayYear) {
  if (field.empty() || field.size() > 3) return std::nullopt;
  for (char c : field)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const int value = core::numericInteger(field);
  return field.size() == 3 ? 1900 + value : windowYear(value, todayYear);
}

}  // namespace calendar
