#pragma once
#include <cstdint>
#include <string_view>

namespace calendar {

// The marks by which every reader of an appointment line finds its date
// field (1-based positions, 0 for none).
struct DateFieldMarks {
  int s1 = 0;  // the first "/", when within the first 6 columns
  int s2 = 0;  // the next "/" after it, likewise (0 whenever s1 is 0)
  int sp = 0;  // the first blank
};

constexpr int kSlashLimit = 6;
constexpr int kBlankLimit = 9;

// Marks of `line`; sp is given wherever the first blank stands, so each
// reader applies its own limit.
DateFieldMarks dateFieldMarks(std::string_view line);

// SUN 1 ... SAT 7 when columns 1-3 hold a day code in capitals, else 0.
int16_t dayCodeOf(std::string_view line);
// The day code of weekday 1 (SUN) to 7 (SAT).
std::string_view dayCode(int weekday);

// Characters `from` to `to` (1-based, inclusive) of line, cut to what the
// line holds ("" when nothing of it is there).
std::string_view columns(std::string_view line, int from, int to);

}  // namespace calendar
