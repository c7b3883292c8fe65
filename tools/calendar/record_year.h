#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace calendar {

// The year field of a dated line written for a four-digit year: its two
// digits, when reading them back around today's year gives that year.
std::optional<std::string> yearText(int year, int todayYear);

// The four-digit year a dated line's year field means (two digits around
// today's year, three digits 1900 plus them); nothing for a field that is
// not a year.
std::optional<int> yearOfField(std::string_view field, int todayYear);

}  // namespace calendar
