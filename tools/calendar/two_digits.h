#pragma once
#include <string>

namespace calendar {

// The last two characters of the decimal form, with a leading "0" for a
// single digit: 7 -> "07", 89 -> "89", 105 -> "05".  Years are written as
// their value minus 1900.
std::string twoDigits(int value);

}  // namespace calendar
