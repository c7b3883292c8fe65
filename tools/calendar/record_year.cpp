/*
 * Converts between full years and the year field of a dated line, relying on entryYear for both
 * directions so that written years match what is read.
 */
#include "tools/calendar/record_year.h"

#include <cctype>

#include "tools/calendar/entry_year.h"
#include "tools/calendar/two_digits.h"

namespace calendar {

std::optional<std::string> yearText(int year, int todayYear) {
  const std::string digits = twoDigits(year - 1900);
  // On a 2027 clock 1976 gives "76", which reads back as 2076, so it is refused.
  if (entryYear(digits, int16_t(todayYear)) != year) return std::nullopt;
  return digits;
}

std::optional<int> yearOfField(std::string_view field, int todayYear) {
  if (field.empty() || field.size() > 3) return std::nullopt;
  for (char c : field)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return entryYear(field, int16_t(todayYear));
}

}  // namespace calendar
