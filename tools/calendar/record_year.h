#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace calendar {

// The year field of a dated line written for a four-digit year: its two
// digits, when the readers' year window (entryYear) reads them back as that
// year.
std::optional<std::string> yearText(int year, int todayYear);

// The four-digit year a dated line's year field means, as the readers take
// it (entryYear); nothing for a field of other characters than one to
// three digits.
std::optional<int> yearOfField(std::string_view field, int todayYear);

}  // namespace calendar
